// The due-date schedules by line and by ageing columns as print forms and registered editions: each form holds
// its schedule of accounting/ledgers/Echeancier.h with its "Export au format CSV" preview button;
// "TIQREditionEcheancierClient", "TIQREditionEcheancierFournisseur", "TIQREditionEcheancierColClient" and
// "TIQREditionEcheancierColFournisseur", made by class name, create their form once through the edition's form
// registry and build the customers' or the suppliers' schedule of the current exercise (the columns with the
// intervals the selection window last saved). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/Echeancier.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TKELCreerFiches.h"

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
class TIQREditionEcheancierClient : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierClient";
  explicit TIQREditionEcheancierClient(std::string Lib = "", bool IntegrerListe = false, bool Clients = true, bool Colonnes = false);
  ~TIQREditionEcheancierClient() override;
  std::string ClassName() const override;
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override { return FPages.at(static_cast<size_t>(Numero - 1)); }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

private:
  bool FClients, FColonnes;
  bool FLignes = false;
  TKELCreerFiches FFiches;
  TFormEditionEcheancier* FFiche = nullptr;
  TFormEditionEcheancierCol* FFicheCol = nullptr;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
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
