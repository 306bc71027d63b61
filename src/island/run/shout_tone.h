#pragma once

/// The skin colour an announcement is shown in.
enum class ShoutTone { Coral, Good };
