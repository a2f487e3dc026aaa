// The due-date schedule by line as a print form and two registered editions: the form holds the schedule of
// accounting/ledgers/Echeancier.h with its "Export au format CSV" preview button; "TIQREditionEcheancierClient"
// and "TIQREditionEcheancierFournisseur", made by class name, create the form once through the edition's form
// registry and build the customers' or the suppliers' schedule of the current exercise. Main thread.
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

class TIQREditionEcheancierClient : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierClient";
  explicit TIQREditionEcheancierClient(std::string Lib = "", bool IntegrerListe = false, bool Clients = true);
  ~TIQREditionEcheancierClient() override;
  std::string ClassName() const override { return FClients ? NomClasse : "TIQREditionEcheancierFournisseur"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override { return FPages.at(static_cast<size_t>(Numero - 1)); }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

private:
  bool FClients;
  bool FLignes = false;
  TKELCreerFiches FFiches;
  TFormEditionEcheancier* FFiche = nullptr;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TIQREditionEcheancierFournisseur : public TIQREditionEcheancierClient {
public:
  static constexpr const char* NomClasse = "TIQREditionEcheancierFournisseur";
  explicit TIQREditionEcheancierFournisseur(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionEcheancierClient(std::move(Lib), IntegrerListe, false) {}
};

// Registers both classes by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionsEcheancier();

}  // namespace kel
