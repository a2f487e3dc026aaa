// The dividend distribution window's rules (see DistribDividendeDetail.h).
#include "yearend/partners/DistribDividendeDetail.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/Format.h"
#include "dossier/context/ContexteDossier.h"
#include "data/TTransactionEcriture.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

// Finds the first distribution in code order decided on the same calendar day and updates its
// amount; otherwise it inserts one. Either way the DIV_CODE returned names an existing row when
// the call ends.
int32_t CodeDistributionDividende(TDateTime DateDecision, Currency MontantDistrib) {
  // Only the whole part of the date counts, so decisions at 09:00 and 17:00 on one day reach the
  // same distribution. The insert below stores this truncated value too.
  const TDateTime jour = std::floor(DateDecision);
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_CODE, DIV_DECISION FROM DIVIDENDE ORDER BY DIV_CODE");
    for (; !q->Eof(); q->Next()) {
      // The day is compared here rather than in the SQL, so a stored time of day does not prevent
      // a match; rows without a decision date never match.
      if (q->FieldByName("DIV_DECISION").IsNull() || std::floor(q->FieldByName("DIV_DECISION").AsDateTime()) != jour) continue;
      const int32_t code = q->FieldByName("DIV_CODE").AsInteger();
      auto u = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE DIVIDENDE SET DIV_MONTANT = :M WHERE DIV_CODE = :C", false);
      u->ParamByName("M").SetAsFloat(MontantDistrib.EnDouble());
      u->ParamByName("C").SetAsInteger(code);
      u->ExecSQL();
      // Stops at the first match: if codes 3 and 5 share the decision day, 3 is updated and
      // returned and 5 is left as it was.
      return code;
    }
  }
  int32_t code = 1;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(DIV_CODE) AS M FROM DIVIDENDE");
    // MAX over an empty table gives one row holding null, hence the null test: the first
    // distribution keeps code 1, while a highest code of 7 gives 8.
    if (!q->Eof() && !q->FieldByName("M").IsNull()) code = q->FieldByName("M").AsInteger() + 1;
  }
  // MontantNonRenseigne marks an absent value, which differs from zero. The insert must then leave
  // out DIV_NBPART and its parameter together, so this test and the one before setting N have to
  // stay the same.
  const Currency actions = LireValeurExtraComptable("SNBACTIONS", 0, 0);
  auto ins = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      actions == MontantNonRenseigne
          ? "INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT_ICC, DIV_MONTANT) VALUES (:C, :D, :I, :M)"
          : "INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT_ICC, DIV_MONTANT, DIV_NBPART) VALUES (:C, :D, :I, :M, :N)",
      false);
  ins->ParamByName("C").SetAsInteger(code);
  ins->ParamByName("D").SetAsDateTime(jour);
  ins->ParamByName("I").SetAsDateTime(jour);
  ins->ParamByName("M").SetAsFloat(MontantDistrib.EnDouble());
  if (actions != MontantNonRenseigne) ins->ParamByName("N").SetAsFloat(actions.EnDouble());
  ins->ExecSQL();
  return code;
}

// Uses the same rule as LignesDistributionAffichees: a line forced to zero is skipped, a nonzero
// entry wins, and otherwise the amount is worked out from the shares. A change to the computed
// amount belongs in both places.
Currency TotalAttribueDistribution(int32_t DivCode) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT LD_MT_ZERO, LD_MT_SAISI, LD_NBPART, DIV_MONTANT, DIV_NBPART FROM LIGNE_DIVIDENDE INNER JOIN "
                                "DIVIDENDE ON LIGNE_DIVIDENDE.DIV_CODE = DIVIDENDE.DIV_CODE WHERE LIGNE_DIVIDENDE.DIV_CODE = :C",
                                false);
  // The query was created with false, which leaves it closed so that the parameter can be set
  // before Open.
  q->ParamByName("C").SetAsInteger(DivCode);
  q->Open();
  Currency total;
  const auto reel = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0.0 : q->FieldByName(C).AsFloat(); };
  for (; !q->Eof(); q->Next()) {
    if (!q->FieldByName("LD_MT_ZERO").IsNull() && q->FieldByName("LD_MT_ZERO").AsBoolean()) continue;
    double mt = reel("LD_MT_SAISI");
    if (mt == 0) {
      const double montant = reel("DIV_MONTANT"), parts = reel("DIV_NBPART");
      // With an amount of 1000 for 200 shares, a line of 30 shares gets 1000 / 200 × 30 = 150. A
      // null or zero amount or share count gives 0, which also avoids dividing by zero.
      mt = montant == 0 || parts == 0 ? 0 : KELFormater::ArrondiMonnetaire(montant / parts * reel("LD_NBPART")).EnDouble();
    }
    // Each line is rounded before it is added and the sum is rounded again, so the total is that
    // of the rounded lines, not a rounding of the exact total.
    total = KELFormater::ArrondiMonnetaire(total + Currency::DepuisDouble(mt));
  }
  return total;
}

std::vector<std::string> DatesPaiementDistributions() {
  std::vector<std::string> v;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_PAIEMENT FROM DIVIDENDE");
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("DIV_PAIEMENT").IsNull()) v.push_back(KELFormater::Date(q->FieldByName("DIV_PAIEMENT").AsDateTime()));
  // The dates are sorted as text, day first. The sort has to precede unique, which removes only
  // neighbouring duplicates.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::string ControlerDatePaiementDistribution(const std::string& Texte, const std::string& AvantModif,
                                              const std::vector<std::string>& DatesPaiement) {
  if (Trim(Texte).empty()) return "La date de paiement doit être renseignée !";
  // Dates are compared as text, so Texte must have the format DatesPaiementDistributions produces.
  // A date left unchanged is accepted even though it is in the list, since the distribution being
  // edited may itself have put it there.
  if (Texte != AvantModif && std::find(DatesPaiement.begin(), DatesPaiement.end(), Texte) != DatesPaiement.end())
    return "Il existe déjà une distribution de dividendes avec cette date de paiement !";
  return std::string();
}

std::string DatePaiementApresDecision(const std::string& Decision, const std::string& Paiement,
                                      const std::vector<std::string>& DatesPaiement, std::string& Message) {
  Message.clear();
  // An empty decision date leaves the payment date untouched and is reported through Message,
  // which was cleared first so that no earlier warning remains.
  if (Trim(Decision).empty()) {
    Message = "La date de décision doit être renseignée !";
    return Paiement;
  }
  // With an empty payment date and a decision on 15/06/2020, the result is 15/06/2020 unless that
  // date is already in the list, in which case the payment date stays empty. A payment date
  // already typed is never replaced.
  if (Trim(Paiement).empty() && std::find(DatesPaiement.begin(), DatesPaiement.end(), Decision) == DatesPaiement.end())
    return Decision;
  return Paiement;
}

// ---- The window's lines.

namespace {

Currency MontantChampDiv(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
bool BoolChampDiv(const TField& F) { return !F.IsNull() && F.AsBoolean(); }

// For a partner holding 100 shares, 40 of them in usufruct, the partner's line (UsuCode 0) counts
// 60. A line with a usufructuary code takes that beneficiary's NbPart whole.
double PartsFiche(const TBeneficiaireDividende& B, int32_t UsuCode) {
  return UsuCode != 0 ? B.NbPart.EnDouble() : (B.NbPart - B.NbPartUsu).EnDouble();
}

}  // namespace

// Joins each stored line with its distribution and its beneficiary's record.
// SynchroniserLignesDistribution and TotalPartsFichesAssocies both build on this result, so a
// change to NbParts here also changes what is written to the base.
std::vector<TLigneDistribAffichee> LignesDistributionAffichees(int32_t DivCode) {
  std::vector<TLigneDistribAffichee> v;
  const TBeneficiairesDividende beneficiaires = ObtenirBeneficiairesDividende();
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT LD_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, LD_MT_RSI, LD_MT_RSI_SAISI, "
             "LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, LD_ERR_CALC_RSI, DIV_MONTANT, DIV_NBPART FROM LIGNE_DIVIDENDE INNER JOIN DIVIDENDE "
             "ON LIGNE_DIVIDENDE.DIV_CODE = DIVIDENDE.DIV_CODE WHERE LIGNE_DIVIDENDE.DIV_CODE = %d ORDER BY ASS_CODE, USU_CODE",
             DivCode));
  for (; !q->Eof(); q->Next()) {
    TLigneDistribAffichee l;
    l.LdCode = q->FieldByName("LD_CODE").AsInteger();
    l.AssCode = q->FieldByName("ASS_CODE").IsNull() ? 0 : q->FieldByName("ASS_CODE").AsInteger();
    l.UsuCode = q->FieldByName("USU_CODE").IsNull() ? 0 : q->FieldByName("USU_CODE").AsInteger();
    l.LdNbPart = q->FieldByName("LD_NBPART").IsNull() ? 0 : q->FieldByName("LD_NBPART").AsFloat();
    l.MtSaisi = MontantChampDiv(q->FieldByName("LD_MT_SAISI"));
    l.IccSaisi = MontantChampDiv(q->FieldByName("LD_MT_ICC_SAISI"));
    l.RsiSaisi = MontantChampDiv(q->FieldByName("LD_MT_RSI_SAISI"));
    l.MtZero = BoolChampDiv(q->FieldByName("LD_MT_ZERO"));
    l.IccZero = BoolChampDiv(q->FieldByName("LD_ICC_ZERO"));
    l.RsiZero = BoolChampDiv(q->FieldByName("LD_RSI_ZERO"));
    l.ErrCalcRsi = BoolChampDiv(q->FieldByName("LD_ERR_CALC_RSI"));
    // A forced zero hides the stored computed amount without erasing it, so the amount shows again
    // once the flag is lifted.
    l.IccCalc = l.IccZero ? Currency() : MontantChampDiv(q->FieldByName("LD_MT_ICC"));
    l.RsiCalc = l.RsiZero ? Currency() : MontantChampDiv(q->FieldByName("LD_MT_RSI"));
    const double montant = q->FieldByName("DIV_MONTANT").IsNull() ? 0 : q->FieldByName("DIV_MONTANT").AsFloat();
    const double parts = q->FieldByName("DIV_NBPART").IsNull() ? 0 : q->FieldByName("DIV_NBPART").AsFloat();
    if (!l.MtZero && montant != 0 && parts != 0)
      l.MontantCalc = KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(montant / parts * l.LdNbPart));
    // The key is the pair of codes, a null code having become 0 above: a partner's own line is
    // looked up with UsuCode 0. A line without a match is still returned, with Trouve false.
    const auto b = beneficiaires.find({l.AssCode, l.UsuCode});
    if (b != beneficiaires.end()) {
      const TBeneficiaireDividende& ben = b->second;
      l.Trouve = true;
      l.NomRs = ben.Morale ? ben.Nom : Trim(Trim(ben.Nom) + " " + Trim(ben.Prenom));
      l.NbParts = PartsFiche(ben, l.UsuCode);
      l.InfoRsi = ben.InfoRsi;
      l.Taux = ben.RetTxAutre;
      // The 2777 base is worked out only for natural persons whose Retenu is 0; for the others
      // Montant2777 stays at zero.
      if (!ben.Morale && ben.Retenu == 0) {
        const Currency div = l.MtSaisi != Currency() ? l.MtSaisi : l.MontantCalc;
        const Currency icc = l.IccSaisi != Currency() ? l.IccSaisi : l.IccCalc;
        const Currency ssi = l.RsiSaisi != Currency() ? l.RsiSaisi : l.RsiCalc;
        const Currency base = KELFormater::ArrondiMonnetaire(div + icc - ssi);
        // Entered amounts take precedence over computed ones. A dividend of 1000, an ICC of 50 and
        // an SSI part of 170 give 880; were the SSI part 1200, the result of -150 would be brought
        // up to 0.
        l.Montant2777 = base < Currency() ? Currency() : base;
      }
    }
    v.push_back(l);
  }
  return v;
}

double TotalPartsFichesAssocies(int32_t DivCode) {
  double total = 0;
  for (const TLigneDistribAffichee& l : LignesDistributionAffichees(DivCode)) total += l.NbParts;
  return total;
}

void SynchroniserLignesDistribution(int32_t DivCode) {
  // The lines are read in full before the write block opens, so the updates work from a snapshot
  // and not from a query still running over the same table.
  const std::vector<TLigneDistribAffichee> lignes = LignesDistributionAffichees(DivCode);
  TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
  for (const TLigneDistribAffichee& l : lignes) {
    std::string modifs;
    const auto ajouter = [&](const std::string& M) { modifs += (modifs.empty() ? "" : ", ") + M; };
    // The cards' shares are read to four decimals: a line that holds them to more is in step already.
    if (l.Trouve && Currency::DepuisDouble(l.LdNbPart) != Currency::DepuisDouble(l.NbParts))
      ajouter("LD_NBPART = " + KELValSQLJet::Instance().Reel(l.NbParts));
    if (l.MtZero && l.MtSaisi != Currency()) ajouter("LD_MT_SAISI = 0");
    if (l.MtZero && l.IccZero) ajouter("LD_MT_RSI = 0");
    // One UPDATE gathers the changes of a line, and a line with nothing to change is not written.
    if (!modifs.empty()) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_DIVIDENDE SET %s WHERE LD_CODE = %d", modifs, l.LdCode));
  }
  // Reached only when every update has gone through; an exception on the way skips this
  // validation.
  bloc.Valider();
}

// Quoi indexes both arrays, so a flag and its entry column must keep the same position. Values
// outside 0 to 2 are ignored without an error, whereas an unknown LdCode throws.
void InverserForcageLigneDividende(int32_t LdCode, int32_t Quoi) {
  static const char* const Drapeaux[] = {"LD_MT_ZERO", "LD_ICC_ZERO", "LD_RSI_ZERO"};
  static const char* const Saisies[] = {"LD_MT_SAISI", "LD_MT_ICC_SAISI", "LD_MT_RSI_SAISI"};
  if (Quoi < 0 || Quoi > 2) return;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT %s FROM LIGNE_DIVIDENDE WHERE LD_CODE = %d", Drapeaux[Quoi], LdCode));
  if (q->Eof()) throw EGestion("Ligne non trouvée");
  // A null flag counts as false, so the first inversion sets it. Inverting again lifts the flag
  // but does not bring back the entry, which was overwritten with 0.
  const bool force = !BoolChampDiv(q->FieldByName(Drapeaux[Quoi]));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_DIVIDENDE SET %s = %s%s WHERE LD_CODE = %d", Drapeaux[Quoi],
                                             KELValSQLJet::Instance().Booleen(force), force ? Format(", %s = 0", Saisies[Quoi]) : std::string(),
                                             LdCode));
}

}  // namespace kel
