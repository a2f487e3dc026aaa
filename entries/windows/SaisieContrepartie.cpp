// The rules of the counterpart entry dialog (see the header).
#include "entries/windows/SaisieContrepartie.h"

#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

void VentilerTVAContrepartie(Currency Montant, Currency Taux, Currency& HT, Currency& TVA) {
  // The split works on the absolute amount, so the sign is lost here and has to be carried by the
  // caller.
  const Currency ttc = Montant < Currency() ? -Montant : Montant;
  // Exact: ttc x 100 / (100 + rate), on the raw fixed-point values.
  const __int128 n = static_cast<__int128>(ttc.Brut()) * 100 * Currency::Echelle;
  // Amount and rate both carry the Currency scale, so the quotient is again a raw value: 120 at 20
  // % gives 120 x 100 / 120 = 100. The 128-bit type leaves room for the product.
  const __int128 d = static_cast<__int128>(Currency::Echelle) * 100 + Taux.Brut();
  __int128 q = n / d;
  // Integer division cuts off the rest; half or more of the divisor rounds up.
  if ((n % d) * 2 >= d) ++q;
  HT = KELFormater::ArrondiMonnetaire(Currency::DepuisBrut(static_cast<int64_t>(q)));
  // Taken by subtraction rather than from the rate, so HT and TVA always add up to the amount
  // exactly.
  TVA = ttc - HT;
}

bool EstCompteRacineEscompte(const std::string& Compte, const std::vector<std::string>& Racines) {
  // Only roots of exactly three characters can match a longer account: "665" matches 665000, "66"
  // and "6650" do not.
  const std::string debut = Compte.substr(0, 3);
  for (const auto& r : Racines)
    if (!r.empty() && r == debut) return true;
  return false;
}

TControleLettrageContrepartie ControlerLettrageContrepartie(Currency Montant, Currency Debit, Currency DebitTVA,
                                                            Currency Credit, Currency CreditTVA,
                                                            const std::vector<int32_t>& LeCodes,
                                                            bool PartielAutorise) {
  TControleLettrageContrepartie r;
  Currency saisi = Debit + DebitTVA - (Credit + CreditTVA);
  Currency attendu = Montant;
  if (Montant > Currency()) {
    saisi = KELFormater::ArrondiMonnetaire(saisi);
    attendu = KELFormater::ArrondiMonnetaire(attendu);
  }
  // With 100 expected and 80 + 16 entered on the debit side, 96 differs: partial lettering if
  // allowed, otherwise refused before any query.
  if (saisi != attendu) {
    if (PartielAutorise) {
      r.Partiel = true;
    } else {
      r.Accepte = false;
      r.Erreurs.push_back("Le total sélectionné est différent du total saisie.");
      return r;
    }
  }
  // A set, so a letter met in several batches counts once per partial flag.
  std::set<std::pair<std::string, bool>> lettres;
  // Batches of at most 1001 codes bound the length of the IN list: 1500 codes make two queries, no
  // code makes none.
  for (size_t debut = 0; debut < LeCodes.size(); debut += 1001) {
    std::string codes;
    for (size_t i = debut; i < LeCodes.size() && i < debut + 1001; ++i)
      codes += (codes.empty() ? "" : ",") + std::to_string(LeCodes[i]);
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE "
                                                 "LE_CODE IN (" + codes + ")");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string lettre = Trim(q->FieldByName("LE_LET").AsString());
      if (lettre.empty()) continue;
      const TField& p = q->FieldByName("LE_LET_PARTIEL");
      lettres.insert({lettre, !p.IsNull() && p.AsBoolean()});
    }
  }
  for (const auto& [lettre, partielle] : lettres) {
    // A letter found both partial and complete gives two pairs, and the complete one is enough to
    // refuse.
    if (!PartielAutorise || !partielle) {
      r.Accepte = false;
      r.Erreurs.push_back("Une ligne sélectionnée a déjà été lettrée.");
      return r;
    }
    if (!r.LettrePartielle.empty() && r.LettrePartielle != lettre) {
      r.Accepte = false;
      r.Erreurs.push_back("Plusieurs lignes sélectionnées contiennent un lettrage différent.");
      return r;
    }
    // Joining an existing partial letter makes the result partial even when the totals agree.
    r.Partiel = true;
    r.LettrePartielle = lettre;
  }
  return r;
}

std::string JournalContrepartieDossier() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  // A table that is missing, closed, empty or without this column means no journal, not an error.
  if (!p || !p->Active() || p->IsEmpty() || !p->FindField("PAR_CONTR_JNL")) return {};
  return Trim(p->FieldByName("PAR_CONTR_JNL").AsString());
}

void EnregistrerJournalContrepartie(const std::string& CodeJournal) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  // Creates the parameter row when there is none, otherwise edits the current one. Unlike the
  // reading above, this needs the table to exist.
  if (p.IsEmpty()) p.Append();
  else p.Edit();
  p.FieldByName("PAR_CONTR_JNL").SetAsString(CodeJournal);
  p.Post();
}

}  // namespace kel
