// The cash control, without windows: the control type (by cash journal, 0, or by cash account, 1: the dossier's
// value over the firm's), the rows of CTRL_CAISSE kept in step with the chart or the journals, the check of the
// fund-movement account, and the day-by-day rebuild of the cash balance up to the revision date with the
// movements above the maximum. It books nothing. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

// The dossier's type, the firm's when the dossier has none (or -1), 0 with neither.
int32_t TypeControleCaisse();
// Written as the dossier's value (-1 when it equals the firm's); a type other than the stored one empties
// CTRL_CAISSE. True when the type changed.
bool EcrireTypeControleCaisse(int32_t Type);

// Type 1: a row per "53" account, rows of accounts gone removed; type 0: a row per treasury journal whose first
// frequent account begins with "53", the others removed.
void SynchroniserControles(int32_t Type);

// "58...", "512..." or blank.
bool CompteMouvementValide(const std::string& Compte);
constexpr const char* MessageCompteMouvement = "Le compte de mouvement de fond doit être un 58... ou 51... !";

// The controlled row.
struct TControleCaisse {
  std::string Compte;   // type 1
  std::string Journal;  // type 0
  std::string CompteVirement;
  Currency MvtMax, SldMax;
};

struct TJourCaisse {
  TDateTime Date = 0;
  Currency Solde, Encaisse, Virement;  // before the day's movements; the day's receipts and payments; its transfers
  Currency SoldeFin() const { return Solde + Encaisse + Virement; }
  // "Caisse créditrice": the closing balance when negative, else 0.
  Currency CaisseCreditrice() const { return SoldeFin() < Currency() ? SoldeFin() : Currency(); }
  // "Sld trop élevé": the excess of the closing balance over the maximum.
  Currency SoldeTropEleve(Currency SldMax) const { return SoldeFin() > SldMax ? SoldeFin() - SldMax : Currency(); }
};

struct TMouvementAnormal {
  TDateTime Date = 0;
  std::string Compte, Piece, Libelle;
  Currency Debit, Credit;
  // The amount as the cash sees it: type 1 the debit, else minus the credit; type 0 the credit, else minus the debit.
  Currency Montant(int32_t Type) const;
};

struct TResultatControleCaisse {
  std::string Refus;  // "Code journal introuvable !..." when the journal is gone
  std::vector<TJourCaisse> Jours;
  std::vector<TMouvementAnormal> Anomalies;
};

TResultatControleCaisse CalculerControleCaisse(int32_t Type, const TControleCaisse& Controle);

// The rows of CTRL_CAISSE in the order of the type.
std::vector<TControleCaisse> LireControles(int32_t Type);

// "Edition du contrôle de caisse" of a computation: the heading of the controlled account or journal with its
// maxima, one row per day, the day's abnormal movements under it. EGestion "Compte \"%s\" non trouvé !" (type 1)
// or "Journal \"%s\" non trouvé !" (type 0) when the code is gone.
TEditionTableau EditionControleCaisse(int32_t Type, const TControleCaisse& Controle, const TResultatControleCaisse& Resultat);

}  // namespace kel
