// The rows of a return's receipts and payments windows (see GestionEncDecTVA.h).
#include "vat/cashbasis/GestionEncDecTVA.h"

#include <map>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// A side other than tedEncaissement is treated as payments by the table, prefix and column choices
// built on this test.
bool Encaissements(TTypeTVAEncaissDecaiss Cote) { return Cote == TTypeTVAEncaissDecaiss::tedEncaissement; }
const char* TableEncDec(TTypeTVAEncaissDecaiss Cote) { return Encaissements(Cote) ? "ENC_TVA" : "DEC_TVA"; }
const char* PrefixeEncDec(TTypeTVAEncaissDecaiss Cote) { return Encaissements(Cote) ? "ENC_" : "DEC_"; }

TColDed ColDedEncDec(TTypeTVAEncaissDecaiss Cote) {
  return Encaissements(Cote) ? TColDed::cdCollectee : TColDed::cdDeductible;
}

// A day that does not exist in its month gives the first of the month, the same fallback the
// detail uses for its rates.
TDateTime DateLigneEncDec(const TLigneDetailEncais& L) {
  TDateTime d = 0;
  if (!TryEncodeDate(L.Annee, L.Mois, L.Jour, d)) TryEncodeDate(L.Annee, L.Mois, 1, d);
  return d;
}

}  // namespace

// Reads the distinct return codes first, then the rows of each return with its own call, so the
// result runs by return code.
std::vector<TLigneEncDecTVA> LireToutesLignesEncDec(TTypeTVAEncaissDecaiss Cote) {
  std::vector<TLigneEncDecTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT DISTINCT CT_CODE FROM %s ORDER BY CT_CODE", TableEncDec(Cote)));
  for (q->First(); !q->Eof(); q->Next())
    for (TLigneEncDecTVA& l : LireLignesEncDec(Cote, q->Fields()[0]->AsInteger())) lignes.push_back(std::move(l));
  return lignes;
}

// Fills a new return from the split settlements and gives the number of rows added. It gives 0
// without writing when the return is not new, already has rows on this side, or finds no
// settlement.
int32_t ChargerEncDecDeclaration(TTypeTVAEncaissDecaiss Cote, int32_t CtCode, int32_t Annee, int32_t Mois, bool Nouvel) {
  if (!Nouvel || !LireLignesEncDec(Cote, CtCode).empty()) return 0;
  const TDateTime fin = EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois));
  // The rows cover the financial year up to the return's month, not that month alone: for March
  // 2024 in a year opened on 1 January, the selection runs from 202401 to 202403.
  const TDateTime debut = DebutExerciceDeDate(fin);
  int a = 0, m = 0, j = 0;
  DecodeDate(debut, a, m, j);
  TSelectionDetailEncais selection;
  selection.Cote = ColDedEncDec(Cote);
  selection.Debut = a * 100 + m, selection.Fin = Annee * 100 + Mois;
  const bool ca3 = Encaissements(Cote) && TypeTVADossier() == TTypeTVA::ttvaCA3;
  // Operation code, VAT code, rate, rate date, intra-community flag: the summed TTC, in the order first met.
  using TCle = std::tuple<std::string, std::string, Currency, TDateTime, bool>;
  std::map<TCle, size_t> index;
  std::vector<TLigneEncDecTVA> groupes;
  for (const TLigneDetailEncais& l : LireDetailEncaisTVA(selection)) {
    const TDateTime date = DateLigneEncDec(l);
    // The selection works in whole months. If the year opens on 15 January, a line of 10 January
    // passes it and is dropped here.
    if (date < debut || date > fin) continue;
    // Converted before the key is built, so that two stored codes leading to the same CA3 line
    // fall into one group.
    const std::string op = ca3 ? ConvertirLigneCA3(l.CodeOperation) : l.CodeOperation;
    // The group's date is derived from the split's rate date, or from the line's date when none is
    // stored, so splits given the same date here can share a row.
    const TDateTime dateTaux = DateValiditeTVA(l.CodeTVA, l.Taux, l.DateTaux != 0 ? l.DateTaux : date);
    const TCle cle{op, l.CodeTVA, l.Taux, dateTaux, l.IntraCommunautaire};
    auto i = index.find(cle);
    if (i == index.end()) {
      i = index.emplace(cle, groupes.size()).first;
      TLigneEncDecTVA g;
      g.CtCode = CtCode, g.Operation = op, g.CodeTVA = l.CodeTVA, g.Taux = l.Taux, g.DateTaux = dateTaux;
      g.IntraCommunautaire = l.IntraCommunautaire;
      groupes.push_back(std::move(g));
    }
    groupes[i->second].MtTTC += l.TTC;
  }
  if (groupes.empty()) return 0;
  // Opened only when there is something to write, and validated after the last row, so that the
  // return receives its groups together.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (TLigneEncDecTVA& g : groupes) {
    // Keeps the amount as computed beside the one the user may change: EnregistrerLigneEncDec
    // later rewrites MtTTC but not this one.
    g.MtTTCCalc = g.MtTTC;
    AjouterLigneEncDec(Cote, g);
  }
  bloc.Valider();
  return static_cast<int32_t>(groupes.size());
}

int32_t RecupererEncDecDeclaration(TTypeTVAEncaissDecaiss Cote, int32_t CtCode, int32_t Annee, int32_t Mois) {
  // The return's rows go and come back in one block: a reload that fails leaves them as they were.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  // The deletion must come first, because ChargerEncDecDeclaration adds nothing to a return that
  // still has rows.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM %s WHERE CT_CODE = %d", TableEncDec(Cote), CtCode));
  // A result of 0 is not a failure: the block is validated all the same and the return is left
  // without rows on this side.
  const int32_t lignes = ChargerEncDecDeclaration(Cote, CtCode, Annee, Mois, true);
  bloc.Valider();
  return lignes;
}

// Gives the message of the first check that fails, or an empty text when the row is accepted. The
// VAT code is tested for presence before it is looked up.
std::string VerifierLigneEncDec(TTypeTVAEncaissDecaiss Cote, const TLigneEncDecTVA& Ligne,
                                const std::vector<TLigneEncDecTVA>& Copie, TTypeTVA RegTVADecl) {
  if (Trim(Ligne.CodeTVA).empty()) return "Le code de TVA est obligatoire !";
  if (!ExisteCodeTVA(Ligne.CodeTVA)) return "Le code de TVA saisi n'existe pas !";
  if (Trim(Ligne.Operation).empty()) return "La désignation est obligatoire !";
  // Goes by the regime passed for the return, not by the dossier's current one.
  const bool ca3 = Encaissements(Cote) && RegTVADecl == TTypeTVA::ttvaCA3;
  const auto operation = [ca3](const std::string& Op) { return ca3 ? ConvertirLigneCA3(Op) : Op; };
  // The row's own code is skipped so that an edited row does not clash with its old copy.
  // Operations are compared after conversion, and rates as the text written to SQL, so values that
  // print alike are equal.
  for (const TLigneEncDecTVA& l : Copie)
    if (l.CtCode == Ligne.CtCode && l.Code != Ligne.Code && l.CodeTVA == Ligne.CodeTVA &&
        operation(l.Operation) == operation(Ligne.Operation) && KELValSQL::Monnaie(l.Taux) == KELValSQL::Monnaie(Ligne.Taux))
      return "Il existe déjà une désignation avec le même code TVA !";
  return std::string();
}

void EnregistrerLigneEncDec(TTypeTVAEncaissDecaiss Cote, TLigneEncDecTVA& Ligne) {
  // Code 0 marks a row not stored yet; the new code is put into the caller's row, so saving it
  // again updates it instead of adding another.
  if (Ligne.Code == 0) {
    Ligne.Code = AjouterLigneEncDec(Cote, Ligne);
    return;
  }
  const std::string p = PrefixeEncDec(Cote);
  const KELValSQL& jet = KELValSQLJet::Instance();
  // A rate date of 0 means none and is stored as NULL, not as a real day.
  std::string date = "NULL";
  if (Ligne.DateTaux != 0) date = jet.LaDate(Ligne.DateTaux);
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      Format("UPDATE %s SET CT_CODE = %d, %sOPERATION = %s, TVA_CODE = %s, %sTAUX_TVA = %s, %sMT_TTC = %s, "
                             "%sDATE_TAUX = %s WHERE %sCODE = %d",
                             TableEncDec(Cote), Ligne.CtCode, p, jet.Texte(Ligne.Operation), jet.Texte(Ligne.CodeTVA), p,
                             KELValSQL::Monnaie(Ligne.Taux), p, KELValSQL::Monnaie(Ligne.MtTTC), p, date, p, Ligne.Code));
}

void SupprimerLigneEncDec(TTypeTVAEncaissDecaiss Cote, int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM %s WHERE %sCODE = %d", TableEncDec(Cote), PrefixeEncDec(Cote), Code));
}

// HT and TVA are worked out for each row and then added, since the rows may differ in rate and
// intra-community flag.
TTotauxEncDecTVA TotaliserEncDecMois(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois) {
  TTotauxEncDecTVA t;
  for (const TLigneEncDecTVA& l : LireLignesEncDecMois(Cote, Annee, Mois)) {
    const TMontantsEncDec m = CalculerMontantsEncDec(l.MtTTC, l.Taux, l.IntraCommunautaire);
    t.TTC += l.MtTTC, t.HT += m.HT, t.TVA += m.TVA;
  }
  return t;
}

// Turns the flat list of splits into one settlement per entry line, by date, with its splits and
// their total. No period or journal is set, so the whole side is read.
std::vector<TReglementTVA> LireReglementsTVA(TTypeTVAEncaissDecaiss Cote) {
  TSelectionDetailEncais selection;
  selection.Cote = ColDedEncDec(Cote);
  std::vector<TLigneDetailEncais> detail = LireDetailEncaisTVA(selection);
  // Stable, so that within one day the settlements keep the journal and line order of the detail.
  std::stable_sort(detail.begin(), detail.end(), [](const TLigneDetailEncais& A, const TLigneDetailEncais& B) {
    return std::tie(A.Annee, A.Mois, A.Jour) < std::tie(B.Annee, B.Mois, B.Jour);
  });
  std::vector<TReglementTVA> reglements;
  std::map<int32_t, size_t> index;
  for (TLigneDetailEncais& l : detail) {
    auto i = index.find(l.LeCode);
    if (i == index.end()) {
      i = index.emplace(l.LeCode, reglements.size()).first;
      // The settlement's own data is a copy of its first split's row, so its split fields describe
      // that split only.
      reglements.push_back({l, {}, {}});
    }
    // Added before the push_back below, which moves the row away.
    reglements[i->second].TotalReparti += l.TTC;
    reglements[i->second].Repartitions.push_back(std::move(l));
  }
  return reglements;
}

// Signs the amount so that a normal settlement is positive: a customer receipt credited 120 gives
// 120, a refund debited 50 gives -50. Intra-community receipts take the payments' sign, debit less
// credit.
Currency MontantReglementTVA(TTypeTVAEncaissDecaiss Cote, const TLigneDetailEncais& Ligne) {
  if (Encaissements(Cote) && !Ligne.IntraCommunautaire) return Ligne.Credit - Ligne.Debit;
  return Ligne.Debit - Ligne.Credit;
}

// Receipts take customers, 4191 advances and, for intra-community operations only, suppliers;
// payments take suppliers and 4091 advances and ignore the flag. The letter test is
// case-sensitive, and an empty account is refused.
bool CompteReglementAccepte(TTypeTVAEncaissDecaiss Cote, const std::string& Compte, bool IntraCommunautaire) {
  const char c = Compte.empty() ? '\0' : Compte[0];
  if (Encaissements(Cote)) return c == 'C' || EstCompteAcompteClient(Compte) || (c == 'F' && IntraCommunautaire);
  return c == 'F' || EstCompteAcompteFournisseur(Compte);
}

}  // namespace kel
