#pragma once
// The dialog that chooses where the GPX file goes: browses to a folder,
// or names one of the location's folders, with the GPS receivers mounted
// as USB storage among the places.

#include <QDialog>
#include <string>

class QLineEdit;

namespace fc2gpx {

class CatalogBrowser;

class OutputLocationDialog : public QDialog {
    Q_OBJECT
public:
    struct Result {
        bool accepted = false;
        std::string finalLocation;     // the location shown when the dialog closed
        bool replacesExisting = false; // the name of an existing item was given
    };

    // An empty or vanished start location starts at the nearest existing
    // folder above it, or at the home folder.
    OutputLocationDialog(const QString& title, const QString& buttonCaption, const std::string& startLocation,
                         QWidget* parent = nullptr);

    Result result() const;
    // Shows the dialog modally and gives what the user did. A dialog can
    // be shown again; it keeps its location.
    Result run();

    CatalogBrowser* browser() const noexcept { return m_browser; }
    QLineEdit* nameBox() const noexcept { return m_nameBox; }

    void accept() override;

private:
    void nameSelectedItem();

    CatalogBrowser* m_browser;
    QLineEdit* m_nameBox;
};

} // namespace fc2gpx
