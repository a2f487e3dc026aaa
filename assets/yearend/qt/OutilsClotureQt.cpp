// What the fixed-asset year-end print windows share (see OutilsClotureQt.h).
#include "assets/yearend/qt/OutilsClotureQt.h"

#include <QDialog>
#include <QPushButton>

#include "assets/editions/qt/OutilsEditionsQt.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

// Builds the buttons of the year-end print windows and ties them to a window's Lancer, called with
// 4 to preview and 1 to print. The two wirings differ in when the print's data is prepared: just
// before printing, or as soon as the button is clicked.
void BoutonsCloture(QDialog& F, QPushButton*& Apercu, TBoutonImprimer*& Imprimer, QPushButton*& Fermer) {
  Apercu = new QPushButton(QString::fromUtf8("&Aperçu"), &F);
  Apercu->setObjectName("BitBtnApercu");
  Apercu->setDefault(true);
  Imprimer = new TBoutonImprimer(&F);
  Imprimer->setObjectName("BoutonImprimer");
  Fermer = new QPushButton("&Fermer", &F);
  Fermer->setObjectName("BitBtnFermer");
  QObject::connect(Fermer, &QPushButton::clicked, &F, [&F] { F.done(mrCancel); });
}

void ConnecterLancementAvantImpression(QDialog& F, QPushButton& Apercu, TBoutonImprimer& Imprimer,
                                       std::function<bool(int)> Lancer, std::function<TQuickRep*()> Rapport) {
  QObject::connect(&Apercu, &QPushButton::clicked, &F,
                   [Lancer] { editionsqt::ExecuterAction([&Lancer] { Lancer(4); }); });
  // The click just names the report; its rows are loaded later, in AvantImpression.
  Imprimer.OnClick = [Rapport](TBoutonImprimer& B) { B.QuickReport = Rapport(); };
  Imprimer.AvantImpression = [Lancer](TBoutonImprimer&, bool& Imprimer) {
    // Refused first, so that a Lancer stopped by an error leaves the print cancelled.
    Imprimer = false;
    editionsqt::ExecuterAction([&Lancer, &Imprimer] { Imprimer = Lancer(1); });
  };
}

void ConnecterLancementAuClic(QDialog& F, QPushButton& Apercu, TBoutonImprimer& Imprimer,
                              std::function<bool(int)> Lancer, std::function<TQuickRep*()> Rapport,
                              std::function<bool()> ALignes) {
  QObject::connect(&Apercu, &QPushButton::clicked, &F,
                   [Lancer] { editionsqt::ExecuterAction([&Lancer] { Lancer(4); }); });
  Imprimer.OnClick = [Lancer, Rapport](TBoutonImprimer& B) {
    // Cleared first, so that a run producing nothing, or failing, does not leave the report of an
    // earlier click in place.
    B.QuickReport = nullptr;
    editionsqt::ExecuterAction([&] {
      if (Lancer(1)) B.QuickReport = Rapport();
    });
  };
  // Lancer has already run at the click, so this step just asks whether there are rows.
  Imprimer.AvantImpression = [ALignes](TBoutonImprimer&, bool& Imprimer) { Imprimer = ALignes(); };
}

}  // namespace kel
