// The balance by grouping code and its recap as print forms and registered editions: the print form (the report
// of accounting/ledgers/BalanceRegroupement.h with its "Export au format CSV" preview button), the recap's form,
// and "TIQREditionBalanceRegroup" ("Compta\Edition de la balance par code regroupement") and
// "TIQREditionBalanceRegroupRecap" ("Compta\Edition de la récapitulation de la balance par code regroupement"),
// made by class name: Preparer creates both forms once through the edition's form registry and builds the balance
// with the defaults of the editions list; Executer records the report's pages. Main thread.
#pragma once

#include <memory>
#include <string>

#include "accounting/ledgers/BalanceRegroupement.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TFormEditionBalanceRegroupement : public TFicheBDDEdition {
public:
  explicit TFormEditionBalanceRegroupement(QWidget* Parent = nullptr);
  ~TFormEditionBalanceRegroupement() override;
  TEditionBalanceRegroupement Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TFormEditionBalanceRegroupementRecap : public TFicheBDDEdition {
public:
  explicit TFormEditionBalanceRegroupementRecap(QWidget* Parent = nullptr);
  // The recap of a print form's balance.
  TEditionBalanceRegroupement* Balance = nullptr;
};

class TIQREditionBalanceRegroup : public TIQREditionFiche<TFormEditionBalanceRegroupement> {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceRegroup";
  static constexpr const char* LibelleEdition = "Compta\\Edition de la balance par code regroupement";
  explicit TIQREditionBalanceRegroup(std::string Lib = LibelleEdition, bool IntegrerListe = false, bool Recap = false);
  ~TIQREditionBalanceRegroup() override;
  std::string ClassName() const override { return FRecap ? "TIQREditionBalanceRegroupRecap" : NomClasse; }
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override;

private:
  bool FRecap;
  TFormEditionBalanceRegroupementRecap* FFicheRecap = nullptr;
};

// The recap as its own registered edition.
class TIQREditionBalanceRegroupRecap : public TIQREditionBalanceRegroup {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceRegroupRecap";
  static constexpr const char* LibelleEdition = "Compta\\Edition de la récapitulation de la balance par code regroupement";
  explicit TIQREditionBalanceRegroupRecap(std::string Lib = LibelleEdition, bool IntegrerListe = false)
      : TIQREditionBalanceRegroup(std::move(Lib), IntegrerListe, true) {}
};

// Registers both classes by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionsBalanceRegroupement();

}  // namespace kel
