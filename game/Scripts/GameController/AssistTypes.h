// Registers the assist options' behaviours: the checkpoints and the "Assist" page.
#pragma once

namespace game {
void registerAssistTypes();
}
