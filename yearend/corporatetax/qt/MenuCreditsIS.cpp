// The tax-credit entries of the screens' menus (see MenuCreditsIS.h).
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include <string>
#include <vector>

#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"

namespace kel {

// Fills a menu from a table that pairs each caption with a member function of TFormISCalcul_IS.
// Choosing an entry creates that window object over the menu's parent, runs the paired operation,
// then calls Apres. Each time the menu is about to open, ActualiserMenuCreditsIS adjusts the
// entries, which it finds again by object name; renaming an entry in the table therefore means
// renaming it there too.
void AjouterMenuCreditsIS(QMenu& Menu, TMenuCreditsIS Genre, std::function<void()> Apres) {
  using TOperation = void (TFormISCalcul_IS::*)();
  struct TEntree {
    // The name can stay a pointer because the table gives it literals, while the caption is a
    // string because the one for the annexes is computed at run time.
    const char* Nom;
    std::string Libelle;
    TOperation Operation;
  };
  std::vector<TEntree> entrees;
  if (Genre == TMenuCreditsIS::mcResultatFiscal) {
    entrees = {{"MenuItemCreditFormationDirigeant", "Crédit formation dirigeant 2079FCE", &TFormISCalcul_IS::CreditImpotDirigeant2079FCE},
               {"N2029A1", "Crédit impôt recherche 2069A", &TFormISCalcul_IS::CreditImpotRecherche2069A},
               {"MenuItemCreditImpotRecherche2069AAnnexe", LibelleCreditImpotRecherche(),
                &TFormISCalcul_IS::CreditImpotRecherche2069AAnnexes},
               {"Rductionetcrditdimpt2069RCI1", "Réduction et crédit d'impôt 2069RCI", &TFormISCalcul_IS::ReductionCreditImpot2069RCI}};
  } else {
    // The add-back forms' entries, in the forms' order.
    entrees = {{"MenuItemCreditMetierArt", "Crédit impôt métiers d'art 2079ART", &TFormISCalcul_IS::CreditImpotMetierART2079ART},
               {"MenuItemCreditFormationDirigeant", "Crédit formation dirigeant 2079FCE", &TFormISCalcul_IS::CreditImpotDirigeant2079FCE},
               {"MenuItemCreditFamille", "Crédit impôt famille 2069FA", &TFormISCalcul_IS::CreditImpotFamille2079FA},
               {"N2029A1", "Crédit impôt recherche 2069A", &TFormISCalcul_IS::CreditImpotRecherche2069A},
               {"MenuItemCreditImpotRecherche2069AAnnexe", LibelleCreditImpotRecherche(),
                &TFormISCalcul_IS::CreditImpotRecherche2069AAnnexes},
               {"MenuItemReport2039SD", "Report en arrière des déficits 2039SD", &TFormISCalcul_IS::ReportArriereDeficits2039SD},
               {"MenuItemCreditCorse", "Crédit impôt inv. Corse 2069D", &TFormISCalcul_IS::CreditImpotInvCorse2069D},
               {"MenuItemReductionMecenat", "Réduction impôt mécénat 2069M", &TFormISCalcul_IS::ReductionImpotMecenat2069M},
               {"MenuItemCreditCICE", "Crédit impôt compétitivité emploi 2079CICE", &TFormISCalcul_IS::CreditImpotCompetEmploi2079CICE},
               {"MenuItemCredit2066", "Crédit d'impôt sur les valeurs mobilières 2066", &TFormISCalcul_IS::CreditImpotValeurMobiliere2066},
               {"Rductionetcrditdimpt2069RCI1", "Réduction et crédit d'impôt 2069RCI", &TFormISCalcul_IS::ReductionCreditImpot2069RCI}};
  }
  QWidget* parent = Menu.parentWidget();
  for (const TEntree& e : entrees) {
    QAction* a = Menu.addAction(QString::fromStdString(e.Libelle));
    a->setObjectName(e.Nom);
    // The table is local and gone when the user clicks, so the handler holds its own copy of the
    // member pointer.
    const TOperation operation = e.Operation;
    QObject::connect(a, &QAction::triggered, &Menu, [parent, operation, Apres] {
      ExecuterActionFenetre([parent, operation] {
        // The window object lives only as long as the operation, so each choice starts from a
        // fresh one.
        TFormISCalcul_IS calcul(parent);
        (calcul.*operation)();
      });
      // An empty Apres is allowed and simply skipped.
      if (Apres) Apres();
    });
  }
  // The menu is also the context object of the connection, which ends with it, so the captured
  // reference cannot outlive the menu.
  QObject::connect(&Menu, &QMenu::aboutToShow, &Menu, [&Menu] { ActualiserMenuCreditsIS(Menu); });
}

void ActualiserMenuCreditsIS(QMenu& Menu) {
  // A menu without this entry gives null and is left alone. The same holds below: a
  // mcResultatFiscal menu has neither the 2066 nor the 2039SD, so the loop changes nothing in it.
  if (QAction* a = Menu.findChild<QAction*>("MenuItemCreditImpotRecherche2069AAnnexe"))
    a->setText(QString::fromStdString(LibelleCreditImpotRecherche()));
  const bool pasR = ImpositionDossier() != 'R';
  for (const char* nom : {"MenuItemCredit2066", "MenuItemReport2039SD"})
    if (QAction* a = Menu.findChild<QAction*>(nom)) a->setVisible(pasR);
}

}  // namespace kel
