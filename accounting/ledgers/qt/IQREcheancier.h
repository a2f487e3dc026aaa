// The due-date schedules by line and by ageing columns as print forms and registered editions: each form holds
// its schedule of accounting/ledgers/Echeancier.h with its "Export au format CSV" preview button;
// "TIQREditionEcheancierClient", "TIQREditionEcheancierFournisseur", "TIQREditionEcheancierColClient" and
// "TIQREditionEcheancierColFournisseur", made by class name, create their form once through the edition's form
// registry and build the customers' or the suppliers' schedule of the current exercise (the columns with the
// intervals the selection window last saved). Main thread.
#pragma once

#include <memory>
#include <string>

#include "accounting/ledgers/Echeancier.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TFormEditionEcheancier : public TFicheBDDEdition {
public:
  explicit TFormEditionEcheancier(QWidget* Parent = nullptr);
  ~TFormEditionEcheancier() override;
  TEditionEcheancier Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

// The schedule by ageing columns' print form.
class TFormEditionEcheancierCol : public TFicheBDDEdition {
public:
  explicit TFormEditionEcheancierCol(QWidget* Parent = nullptr);
  ~TFormEditionEcheancierCol() override;
  TEditionEcheancierCol Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

// The four editions: customers or suppliers, by line or by ageing columns.
class TIQREditionEcheancierClient : public TIQREditionPreparee {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierClient";
  explicit TIQREditionEcheancierClient(std::string Lib = "", bool IntegrerListe = false, bool Clients = true, bool Colonnes = false);
  ~TIQREditionEcheancierClient() override;
  std::string ClassName() const override;
  void Preparer() override;
  TQuickRep* Rapport() const override;

protected:
  void Oublier() override;

private:
  bool FClients, FColonnes;
  TKELCreerFiches FFiches;
  TFormEditionEcheancier* FFiche = nullptr;
  TFormEditionEcheancierCol* FFicheCol = nullptr;
};

class TIQREditionEcheancierFournisseur : public TIQREditionEcheancierClient {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierFournisseur";
  explicit TIQREditionEcheancierFournisseur(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionEcheancierClient(std::move(Lib), IntegrerListe, false) {}
};

class TIQREditionEcheancierColClient : public TIQREditionEcheancierClient {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierColClient";
  explicit TIQREditionEcheancierColClient(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionEcheancierClient(std::move(Lib), IntegrerListe, true, true) {}
};

class TIQREditionEcheancierColFournisseur : public TIQREditionEcheancierClient {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierColFournisseur";
  explicit TIQREditionEcheancierColFournisseur(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionEcheancierClient(std::move(Lib), IntegrerListe, false, true) {}
};

// Registers the four classes by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionsEcheancier();

}  // namespace kel
