// The rules of the counterpart entry dialog without its widgets: the split of an amount into net and VAT on a
// discount account, the check of a lettering asked with the new line (totals, letters already on the selected
// lines), and the dossier's counterpart journal (PARAMETRE_COMPTA.PAR_CONTR_JNL). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Net := |Montant| / (1 + Taux / 100) to the cent, VAT := |Montant| - net.
void VentilerTVAContrepartie(Currency Montant, Currency Taux, Currency& HT, Currency& TVA);
// The first three characters of the account are one of the discount roots.
bool EstCompteRacineEscompte(const std::string& Compte, const std::vector<std::string>& Racines);

struct TControleLettrageContrepartie {
  bool Accepte = true;
  bool Partiel = false;
  std::string LettrePartielle;
  std::vector<std::string> Erreurs;
};
// The lettering of the selected lines (LeCodes) with the new line: the typed total (debit + VAT debit -
// credit - VAT credit) against Montant; a difference is a partial lettering when it is allowed, else refused
// ("Le total sélectionné est différent du total saisie."); a line already fully lettered refuses ("Une ligne
// sélectionnée a déjà été lettrée."), two different partial letters too ("Plusieurs lignes sélectionnées
// contiennent un lettrage différent.").
TControleLettrageContrepartie ControlerLettrageContrepartie(Currency Montant, Currency Debit, Currency DebitTVA,
                                                            Currency Credit, Currency CreditTVA,
                                                            const std::vector<int32_t>& LeCodes,
                                                            bool PartielAutorise);

// PAR_CONTR_JNL of the dossier, empty when none.
std::string JournalContrepartieDossier();
void EnregistrerJournalContrepartie(const std::string& CodeJournal);

}  // namespace kel
