#pragma once

#include "generator/GenerationContext.h"
#include "generator/PageMap.h"

#include <QObject>
#include <QString>
#include <optional>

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

// One generation run: "GO" of "Create Catalog" and `vendra generate`. It holds the run's context, page map, stop
// request and outcome; it is made from what the run before left (GenerationCarryOver) and leaves its context and
// page map there when it ends. The window makes one for each GO and connects to its signals; STOP calls stop().
class GenerationRun : public QObject
{
    Q_OBJECT
public:
    GenerationRun(AppState& state, Interaction& ui, QObject* parent = nullptr);

    // GO, once the catalogue guard has passed: the target, then the run unless it was stopped meanwhile (Aborted
    // without writing anything).
    GenerationOutcome generate(const GenerationChoices& choices);

    // The steps of generate(). begin() sets the run going. chooseTarget() asks for
    // thumbnails first when they are wanted, then the question about items without images, then sets the target
    // members from `company profile`. write() loads the context, checks the company information, builds the page
    // map and writes the site in its fixed order while the run goes on. end() stops it and leaves the context and
    // the page map for what comes after.
    void begin();
    void chooseTarget(const GenerationChoices& choices);
    GenerationOutcome write(const GenerationChoices& choices);
    void end();

    // STOP, and every fault that ends the run early: the page in hand is finished, then the run ends as "Aborted!".
    void stop() { m_running = false; }
    // From begin() until the run is stopped or ends.
    bool running() const { return m_running; }

    GenerationContext& context() { return m_context; }
    // The context reloaded from the catalogue, the target members kept.
    void reloadContext();
    PageMap& pageMap() { return m_pageMap; }
    GenerationOutcome outcome() const { return m_outcome; }

Q_SIGNALS:
    void thumbnailsWanted(); // before the target is set; the thumbnails are made before the signal returns
    void stopButtonShown(bool on);
    void targetChosen(); // the window repaints
    void started(); // the window shows STOP and switches its commands off
    void finished(); // ... and back on

private:
    std::optional<bool> writeSite(const GenerationChoices& choices);

    AppState& m_state;
    Interaction& m_ui;
    GenerationContext m_context;
    PageMap m_pageMap;
    bool m_running = false;
    GenerationOutcome m_outcome = GenerationOutcome::Refused;
};

// "View  Local Catalog": where the local site's entry page can be opened.
void viewLocalCatalog(const AppState& state, Interaction& ui);
