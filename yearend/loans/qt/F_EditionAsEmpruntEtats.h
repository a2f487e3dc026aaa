// The loans' year-end statements (yearend/loans/EtatsEmprunt.h) as prints: each previewed over a range of loan
// numbers ("Il n'y a aucune donnée à imprimer pour cette sélection." when it holds nothing), and registered
// under its class name (TIQRAsEmpruntCouruNonEchu, TIQRAsEmpruntCCA, ...) to print over every loan. Qt 6
// Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "yearend/loans/qt/IQREtatContrats.h"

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

class TIQRAsEmpruntEtat : public TIQREtatContrats {
public:
  explicit TIQRAsEmpruntEtat(TEtatEmprunt Etat, std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override;

protected:
  TEditionTableau Construire() override;

private:
  TEtatEmprunt FEtat;
};

// The B4 recap of the dossier's loans: the capital recap then the interest recap in one preview; "Il n'y a
// aucune donnée à imprimer pour cette sélection." when neither has a row.
void ApercuRecapitulatifB4();

// The class names of the statements, in the order of TEtatEmprunt.
const std::vector<std::string>& ClassesEtatsEmprunt();

}  // namespace kel
