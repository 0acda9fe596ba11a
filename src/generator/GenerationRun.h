#pragma once

#include <QString>
#include <functional>

struct AppState;
class Interaction;

inline const QString companyInformationMissingMessage
    = QStringLiteral("Cannot create catalog until ALL company information and return policy has been entered!");
inline const QString includeItemsQuestion = QStringLiteral("Include Items without images ? ");

enum class GenerationTarget { Www, Local };

// The "Create Catalog" dialog's settings. The dialog is created once, so the three check boxes keep the user's
// last choice; the target starts at local access every time the dialog is shown.
struct GenerationChoices
{
    GenerationTarget target = GenerationTarget::Local;
    bool createItems = true;
    bool createCategories = true;
    bool createThumbs = false;
};

enum class GenerationOutcome {
    Created, // "Site Created!"
    Aborted, // stopped: "Aborted!"
    Refused, // nothing written: no catalogue, missing company information, or no categories
};

struct GenerationHooks
{
    std::function<void()> createThumbnails; // the thumbnail dialog, before the target is set
    std::function<void(bool)> showStopButton;
    std::function<void()> targetChosen; // the window repaints
    std::function<void()> runStarting; // the window shows STOP and switches its commands off
    std::function<void()> runFinished; // ... and back on
};

// GO: thumbnails first when asked for, then the question about items without images, then the target members
// of the generation context from the catalogue's `company profile`.
void chooseGenerationTarget(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks);

// The run itself: loads the context, checks the company information, builds the page map and writes the site
// in its fixed order while state.generationRunning stays true.
GenerationOutcome runGeneration(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks);

// GO, as the window and `vendra generate` both run it once the catalogue guard has passed: the target, then the
// run unless it was stopped meanwhile (Aborted without writing anything). state.generationRunning is true until
// the run ends.
GenerationOutcome generateCatalog(
    AppState& state, Interaction& ui, const GenerationChoices& choices, const GenerationHooks& hooks);

// "View  Local Catalog": where the local site's entry page can be opened.
void viewLocalCatalog(const AppState& state, Interaction& ui);
