// The fitting of wide amounts on the balance by account's reports (see MontantsLargesBalance.h).
#include "accounting/balances/qt/MontantsLargesBalance.h"

#include <QApplication>

#include "accounting/balances/E_EditionBalanceCompte.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

namespace {

// The editions' own fitting: each label's text after its handler, the fonts given back once its band printed.
void Brancher(TFicheBDDEdition& Ajusteur, TQuickRep& Rapport) {
  for (const auto& bande : Rapport.Bandes()) {
    for (const auto& element : bande->Elements())
      if (auto* libelle = dynamic_cast<TQRLabel*>(element.get()))
        libelle->OnPrint = [&Ajusteur, avant = libelle->OnPrint](TQRCustomLabel& Sender, std::string& Valeur) {
          if (avant) avant(Sender, Valeur);
          Ajusteur.AjusterMontantMilliard(Sender, Valeur);
        };
    bande->AfterPrint = [&Ajusteur, avant = bande->AfterPrint](TQRCustomBand& Sender, bool Imprimee) {
      if (avant) avant(Sender, Imprimee);
      Ajusteur.RestaurerPolicesMilliard();
    };
  }
}

}  // namespace

void AjusterMontantsLargesBalanceCompte() {
  static bool branche = false;
  if (branche || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  branche = true;
  // Lives with the forms, to the end of the program.
  static TFicheBDDEdition* ajusteur = [] {
    auto* f = new TFicheBDDEdition;
    f->GestionMilliard = true;
    return f;
  }();
  Brancher(*ajusteur, FormEditionBalanceCompte().QuickRepEditionBalanceCompte());
  Brancher(*ajusteur, FormEditionBalanceCompte().QuickRepEditionBalanceCompte_());
  Brancher(*ajusteur, FormEditionBalanceCompteVarNm1Nm2().QuickRepEditionBalanceCompte());
}

}  // namespace kel
