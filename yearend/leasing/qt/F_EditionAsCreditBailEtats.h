// The leasing contract list, rents payable, prepaid and payable charges, justification of the charge accounts and
// comparison of the rents with their financial restatement, financial amortisation table and schedule
// (yearend/leasing/EtatsCreditBail.h) as prints: each previewed for
// one financing type over its contracts ("Il n'y a aucune donnée à imprimer pour cette sélection." when it holds
// nothing), and registered under its class names (TIQRAsCBListe / TIQRAsLocFiListe, TIQRAsCBRedevanceAPayer /
// TIQRAsLocFiRedevanceAPayer, TIQRAsCBChargeConstAvance / TIQRAsLocFiChargeConstAvance,
// TIQRAsCBJustifCompteCharge / TIQRAsLocFiJustifCompteCharge, TIQRAsCBCompLoyerRetraitFin /
// TIQRAsLocFiCompLoyerRetraitFin, TIQRAsCBAmortFinancier / TIQRAsLocFiAmortFinancier, TIQRAsCBEcheancier /
// TIQRAsLocFiEcheancier, TIQRAsCBCaracteristique / TIQRAsLocFiCaracteristique) to print over every contract of
// the type. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/CreditBail.h"
#include "yearend/loans/qt/IQREtatContrats.h"

class QWidget;

namespace kel {

enum TEtatCreditBail : uint8_t {
  ecbListe, ecbRedevanceAPayer, ecbChargeConstAvance, ecbJustifCompteCharge, ecbCompLoyerRetraitFin, ecbAmortFinancier,
  ecbEcheancier, ecbCaracteristique
};

// Over every contract of the type; SelectionSeule: the ticked ones only (the list); Monnaie (0: the dossier's) and
// SousTotal: those of the financial table and the schedule.
TEditionTableau ConstruireEtatCreditBail(TEtatCreditBail Etat, TTypeFinancement Type, bool SelectionSeule,
                                         char Monnaie = 0, TSousTotal SousTotal = tstExercice);
// False (after the message) when there is nothing to print.
bool ImprimerEtatCreditBail(QWidget* Parent, TEtatCreditBail Etat, TTypeFinancement Type, bool SelectionSeule,
                            char Monnaie = 0, TSousTotal SousTotal = tstExercice);
// The same for one contract only (the contract form's characteristics, the schedule window's schedule).
bool ImprimerEtatContratCreditBail(QWidget* Parent, TEtatCreditBail Etat, TTypeFinancement Type,
                                   const std::string& Numero, char Monnaie = 0, TSousTotal SousTotal = tstExercice);

class TIQRAsCreditBailEtat : public TIQREtatContrats {
public:
  TIQRAsCreditBailEtat(TEtatCreditBail Etat, TTypeFinancement Type);
  std::string ClassName() const override;

protected:
  TEditionTableau Construire() override;

private:
  TEtatCreditBail FEtat;
  TTypeFinancement FType;
};

// The integration classes of the leasing prints, registered by their names.
void EnregistrerEditionsCreditBail();

}  // namespace kel
