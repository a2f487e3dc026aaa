// The doubtful receivables' entry, without windows: from the selected lines of a range of customer accounts
// (TMP_TABLEAU_CREANCE), customer by customer and VAT code and rate, the transfers to and from the doubtful
// account, the write-off of the irrecoverable receivables and the year's allowance or reversal of provision, one
// entry "ORI_RCDO" in the revision journal that replaces the previous one. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// One line of the entry.
struct TLigneEcritureCreance {
  std::string Compte, Libelle;
  Currency Debit, Credit;
};

// The lines of the receivables of TMP_TABLEAU_CREANCE as it stands, its VAT validity dates normalised at the
// revision date first. EGestion in French when the lines of a group do not balance (nothing is generated).
// Attente, when given, shows "Traitement du compte " and the account of each customer in turn.
std::vector<TLigneEcritureCreance> LignesEcritureCreances(TAttente* Attente = nullptr);

// The entry of the receivables of CompteDebut..CompteFin, its lines built under the wait window "Génération des
// écritures du tiers..." (an error of theirs leaves it as it came). GenAuto: no preview, the result returned;
// otherwise the preview and null.
std::unique_ptr<TORIGenRetour> GenererEcritureCreances(const std::string& CompteDebut, const std::string& CompteFin, bool GenAuto,
                                                       bool SaisieAnaAuto);

}  // namespace kel
