#pragma once

// new: the dialog was opened blank; existing: on a stored record, or it has saved at least once.
enum class EditorMode { New, Existing };
