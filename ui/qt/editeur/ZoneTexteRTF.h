// The editor's text area: a QTextEdit whose document is laid out in pages of its own page setup (the size,
// margins and orientation the document carries, at 96 pixels an inch), each page's limit marked, the
// paragraph borders drawn over the text. Qt's text edit sets the document's page size again when it lays the
// document out anew (a resize, a new content): the area puts the pages back after each, and the editor after
// each load (AppliquerMiseEnPage).
#pragma once

#include <QTextEdit>

namespace kel {

class TZoneTexteRTF : public QTextEdit {
  Q_OBJECT
public:
  explicit TZoneTexteRTF(QWidget* Parent = nullptr);

  // The document's page setup as the layout: the page size, the margins around the text on every page.
  void AppliquerMiseEnPage();
  // Pixels of the document: the page height (0 when not laid out in pages), the top and bottom margins.
  double HauteurPage() const;
  double MargeHaut() const;
  double MargeBas() const;

protected:
  void paintEvent(QPaintEvent* Evenement) override;
  void resizeEvent(QResizeEvent* Evenement) override;

private:
  bool FVerificationPrevue = false;
};

}  // namespace kel
