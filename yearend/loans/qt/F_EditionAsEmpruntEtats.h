// The loans' year-end statements (yearend/loans/EtatsEmprunt.h) as prints: each previewed over a range of loan
// numbers ("Il n'y a aucune donnée à imprimer pour cette sélection." when it holds nothing), and registered
// under its class name (TIQRAsEmpruntCouruNonEchu, TIQRAsEmpruntCCA, ...) to print over every loan. Qt 6
// Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

class QWidget;

namespace kel {

enum TEtatEmprunt : uint8_t {
  eeCouruNonEchu, eeCCA, eeNonCouruNonEchu, eeMouvementExercice, eeEtatEcheance, eeJustificationInterets,
  eeJustificationAssurance, eeJustificationCommission, eeEtatGarantie, eeListeEmprunt, eeListeEmpruntAvecCompte,
  eeCaracteristique, eeEtatPrevisionnel, eeRecapInterets, eeRecapCapital, eeDeblocageMultiple, eeRemboursementAnticipe,
  eeSuspensEcheance
};

// The forecast statement over the periods N to N+4.
TEditionTableau ConstruireEtatEmprunt(TEtatEmprunt Etat, const std::string& Debut, const std::string& Fin);
// False (after the message) when the range holds nothing to print.
bool ImprimerEtatEmprunt(QWidget* Parent, TEtatEmprunt Etat, const std::string& Debut, const std::string& Fin);

class TIQRAsEmpruntEtat : public TIntegrationQR {
public:
  explicit TIQRAsEmpruntEtat(TEtatEmprunt Etat, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsEmpruntEtat() override;
  std::string ClassName() const override;
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return FEdition.Titre; }
  TOrientationImpression OrientationEdition() const override { return FEdition.Paysage ? poLandscape : poPortrait; }
  TQuickRep* Rapport() const { return FRapport.get(); }

private:
  TEtatEmprunt FEtat;
  TEditionTableau FEdition;
  std::unique_ptr<TQuickRep> FRapport;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// The B4 recap of the dossier's loans: the capital recap then the interest recap in one preview; "Il n'y a
// aucune donnée à imprimer pour cette sélection." when neither has a row.
void ApercuRecapitulatifB4();

// The class names of the statements, in the order of TEtatEmprunt.
const std::vector<std::string>& ClassesEtatsEmprunt();

}  // namespace kel
