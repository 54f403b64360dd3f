#pragma once

namespace framelo { void registerCharacterPainters(); void registerScenePainters(); }
