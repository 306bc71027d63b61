#pragma once

/// The passes of a GUI frame. Each component's OnGui runs once in each: layout measures what automatic
/// layout will place, input handles one fed event, paint draws.
enum class GuiPass { None, Layout, Input, Paint };
