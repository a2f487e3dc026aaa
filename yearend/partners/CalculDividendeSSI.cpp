// The beneficiaries, interest amounts and SSI parts of a distribution (see CalculDividendeSSI.h).
#include "yearend/partners/CalculDividendeSSI.h"

#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/CalculDividende.h"

namespace kel {

namespace {

const KELValSQL& ValSSI() { return KELValSQLJet::Instance(); }

// Null fields read as zero, false or an empty text, so a blank column needs no test at the call
// sites. The struct holds only a reference: the query must outlive it, and the values are those of
// the query's current row.
struct TLecteurChamps {
  TKELQuery& Q;
  Currency Mt(const char* C) const {
    return Q.FieldByName(C).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(C).AsFloat());
  }
  int32_t Ent(const char* C) const { return Q.FieldByName(C).IsNull() ? 0 : Q.FieldByName(C).AsInteger(); }
  bool Bo(const char* C) const { return !Q.FieldByName(C).IsNull() && Q.FieldByName(C).AsBoolean(); }
  std::string Tx(const char* C) const { return Q.FieldByName(C).IsNull() ? std::string() : Trim(Q.FieldByName(C).AsString()); }
};

// A * B / C to four decimals, half away from zero; 0 when C is 0.
Currency Proportion(Currency A, Currency B, Currency C) {
  // Tested before the division in double, which would otherwise give an infinity or a NaN for a
  // distribution without shares.
  if (C == Currency()) return Currency();
  return KELFormater::ArrondiDecimal(Currency::DepuisDouble(A.EnDouble() * B.EnDouble() / C.EnDouble()), 4);
}

}  // namespace

// Builds the map in three passes: the partners under {ASS_CODE, 0}, the independent usufructuaries
// under {bare owner, USU_CODE}, then the shares of the usufructs. AjouterLignesDividende and
// RecalculerSSI look beneficiaries up by the same pair that LIGNE_DIVIDENDE stores, so a change of
// key must be made in all three.
TBeneficiairesDividende ObtenirBeneficiairesDividende() {
  TBeneficiairesDividende r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM ASSOCIE"); !q->Eof(); q->Next()) {
    const TLecteurChamps c{*q};
    TBeneficiaireDividende b;
    b.AssCode = c.Ent("ASS_CODE");
    b.Nom = c.Tx("ASS_RS");
    b.Prenom = c.Tx("ASS_PRENOM");
    b.Morale = c.Bo("ASS_MORALE");
    b.NbPart = c.Mt("ASS_NBPART");
    b.InfoRsi = c.Ent("ASS_INFO_RSI");
    b.NumCptIcc = c.Tx("ASS_NUM_CPT_ICC");
    b.Retenu = c.Ent("ASS_RETENU");
    b.RetenuAutre = c.Ent("ASS_RETENU_AUTRE");
    b.RetTx = c.Mt("ASS_RETTX");
    b.RetTxAutre = c.Mt("ASS_RETTX_AUTRE");
    b.Pfu = c.Bo("ASS_PFU");
    b.PfuIcc = c.Bo("ASS_PFU_ICC");
    b.ExoCsgCrds = c.Bo("ASS_EXO_CSG_CRDS");
    r[{b.AssCode, 0}] = b;
  }
  struct TUsufruit {
    int32_t AssCode, NuPro, Orig, UsuCode;
    Currency NbPart;
  };
  std::vector<TUsufruit> usufruits;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM USUFRUITIER ORDER BY USU_CODE");
       !q->Eof(); q->Next()) {
    const TLecteurChamps c{*q};
    const TUsufruit u{c.Ent("ASS_CODE"), c.Ent("USU_CODE_NUPRO"), c.Ent("USU_CODE_ORIG"), c.Ent("USU_CODE"), c.Mt("USU_NBPART")};
    // Kept before the filter below: a usufruct that gets no entry of its own still has shares to
    // hand out in the last pass.
    usufruits.push_back(u);
    if (u.AssCode != 0 || u.Orig != 0) continue;
    TBeneficiaireDividende b;
    // The key takes the bare owner's code because ASS_CODE is 0 for the usufructs that reach this
    // point.
    b.AssCode = u.NuPro;
    b.UsuCode = u.UsuCode;
    b.Nom = c.Tx("USU_NOM");
    b.Prenom = c.Tx("USU_PRENOM");
    b.Morale = c.Bo("USU_MORALE");
    b.NbPart = u.NbPart;
    b.InfoRsi = c.Ent("USU_INFO_RSI");
    b.NumCptIcc = c.Tx("USU_NUM_CPT_ICC");
    b.Retenu = c.Ent("USU_RETENU");
    b.RetenuAutre = c.Ent("USU_RETENU_AUTRE");
    b.RetTx = c.Mt("USU_RETTX");
    b.RetTxAutre = c.Mt("USU_RETTX_AUTRE");
    b.Pfu = c.Bo("USU_PFU");
    b.PfuIcc = c.Bo("USU_PFU_ICC");
    b.ExoCsgCrds = c.Bo("USU_EXO_CSG_CRDS");
    r[{b.AssCode, b.UsuCode}] = b;
  }
  // Runs once every entry exists, so that a usufruct finds its origin whatever the order of their
  // codes. With usufruct 5 of 40 shares on partner 1, and usufruct 6 of 10 shares on partner 1
  // derived from 5, partner 1 ends with NbPartUsu 50 and entry {1, 5} with NbPart 50. An
  // independent usufruct adds nothing to its own NbPart here, which was set when its entry was
  // made.
  for (const TUsufruit& u : usufruits) {
    if (auto nu = r.find({u.NuPro, 0}); nu != r.end()) nu->second.NbPartUsu += u.NbPart;
    if (auto ass = r.find({u.AssCode, 0}); u.AssCode != 0 && ass != r.end()) {
      ass->second.NbPart += u.NbPart;
    } else if (u.Orig != 0) {
      // The row gives the origin's code but not its bare owner, hence a scan on the second half of
      // the key. Orig is not 0 here, so no partner entry can match.
      for (auto& [cle, b] : r)
        if (cle.second == u.Orig) b.NbPart += u.NbPart;
    }
  }
  return r;
}

// Returns 0 without a query when the account is blank or the date is unset. Otherwise one of two
// queries is prepared, each with its own parameters, and the account and day common to both are
// bound afterwards, before the query is opened.
Currency MontantICCCompte(const std::string& Compte, TDateTime DateICC) {
  if (Compte.empty() || DateICC == 0) return Currency();
  int a = 0, m = 0, j = 0;
  DecodeDate(DateICC, a, m, j);
  const int32_t ecr = ChercherEcritureParReference("ORI_RICC", true);
  std::unique_ptr<TKELQuery> q;
  if (ecr > 0) {
    q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT SUM(LE_CRE_PIV) AS TOTAL FROM LIGNE_ECRITURE WHERE (ECR_CODE = :ECR) AND (CPT_CODE = :CPT) AND "
        "(LE_CRE_PIV <> 0) AND (LE_JOUR = :J)",
        false);
    q->ParamByName("ECR").SetAsInteger(ecr);
  } else {
    // The test on the 661 lines is an IN subquery rather than a further join: with two such lines
    // in the entry, a join would return the credit line twice and turn an interest of 300 into
    // 600.
    q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT SUM(LIGNE_ECRITURE.LE_CRE_PIV) AS TOTAL FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
        "LIGNE_ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE (JOURNAL.JNL_NATURE = 4) AND "
        "(LIGNE_ECRITURE.CPT_CODE = :CPT) AND (LIGNE_ECRITURE.LE_CRE_PIV <> 0) AND (ECRITURE.ECR_ANNEE = :A) AND "
        "(ECRITURE.ECR_MOIS = :M) "
        "AND (LIGNE_ECRITURE.LE_JOUR = :J) AND ECRITURE.ECR_CODE IN (SELECT L2.ECR_CODE FROM LIGNE_ECRITURE AS L2 WHERE "
        "(L2.CPT_CODE "
        "LIKE '661%') AND (L2.LE_JOUR = :J2))",
        false);
    q->ParamByName("A").SetAsInteger(a);
    q->ParamByName("M").SetAsInteger(m);
    q->ParamByName("J2").SetAsInteger(j);
  }
  q->ParamByName("CPT").SetAsString(Compte);
  q->ParamByName("J").SetAsInteger(j);
  q->Open();
  // SUM over no matching line still returns one row, holding null, so the null test is what gives
  // 0 when nothing was booked.
  return q->Eof() || q->FieldByName("TOTAL").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("TOTAL").AsFloat());
}

// The interest and the status are copied into the line at insertion; a later change of the
// partner's record does not reach the line by itself. RecalculerSSI refreshes the status, not the
// interest.
void AjouterLignesDividende(int32_t DivCode, const std::vector<int32_t>& Associes, const std::vector<int32_t>& Usufruitiers,
                            TDateTime DateICC) {
  const TBeneficiairesDividende beneficiaires = ObtenirBeneficiairesDividende();
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
  std::unique_ptr<TKELQuery> max = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(LD_CODE) AS DERNIER FROM LIGNE_DIVIDENDE");
  // MAX gives null on an empty table, and the first line then gets code 1. The maximum is read
  // once and the counter is raised before each insertion, so the new lines have consecutive codes.
  int32_t code = max->FieldByName("DERNIER").IsNull() ? 0 : max->FieldByName("DERNIER").AsInteger();
  const auto ajouter = [&](int32_t AssCode, int32_t UsuCode) {
    Currency icc;
    int32_t info = 0;
    if (auto b = beneficiaires.find({AssCode, UsuCode}); b != beneficiaires.end()) {
      icc = MontantICCCompte(b->second.NumCptIcc, DateICC);
      info = b->second.InfoRsi;
    }
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_MT_ICC, ASS_INFO_RSI, "
                               "LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, LD_ERR_CALC_RSI) VALUES (%d, %d, %d, %d, %s, %d, "
                               "FALSE, FALSE, FALSE, FALSE)",
                               ++code, DivCode, AssCode, UsuCode, KELValSQL::Monnaie(icc), info));
  };
  for (int32_t a : Associes) ajouter(a, 0);
  for (int32_t u : Usufruitiers) {
    int32_t nuPro = 0;
    for (const auto& [cle, b] : beneficiaires)
      if (cle.second == u) nuPro = cle.first;
    // A usufruct that belongs to a partner or derives from another has no entry in the map, so its
    // bare owner is read from the table. The pair is then still unknown to the map, and the line
    // gets interest 0 and status 0.
    if (nuPro == 0) nuPro = KELBdd::RecupererValeurChampInteger("DB_D_COMPTA", "USUFRUITIER", "USU_CODE", u, "USU_CODE_NUPRO");
    ajouter(nuPro, u);
  }
  transaction.Valider();
}

// With 250 shares out of 1000, a capital of 10000, a premium of 2000 and an average of 500, the
// shares are 2500 and 500, the threshold is 10 % of 3500, that is 350, and an income of 1000
// leaves 650. The threshold is rounded before it is subtracted. With DivNbPart 0 only the average
// counts in it.
Currency PartSSIBeneficiaire(Currency Revenu, Currency NbPart, Currency DivNbPart, Currency Capital, Currency Prime,
                             Currency Moyenne) {
  const Currency c = Proportion(NbPart, Capital, DivNbPart);
  const Currency p = Proportion(NbPart, Prime, DivNbPart);
  const Currency t = KELFormater::ArrondiDecimal(Currency::DepuisDouble((c + p + Moyenne).EnDouble() * 0.1), 4);
  const Currency r = Revenu - t;
  return r < Currency() ? Currency() : r;
}

TPeriode ExerciceReferenceSSI(TDateTime DateDecision) {
  const double d = std::floor(DateDecision);
  // The time of day is dropped on both sides, so a decision taken in the afternoon of the closing
  // day still counts as within the exercise. For an exercise from 01/01/2023 to 31/12/2023, a
  // decision on 01/01/2023 reads 2021, one on 30/06/2023 reads 2022 and one on 15/02/2024 reads
  // 2023.
  const int32_t n = d <= std::floor(DebutExercice()) ? 2 : d <= std::floor(FinExercice()) ? 1 : 0;
  if (n == 0) return {DebutExercice(), FinExercice()};
  return {DebutExerciceNMoins(n), FinExerciceNMoins(n)};
}

TCapitauxSSI CapitauxSSI(TDateTime DateDecision, bool Progression) {
  const TPeriode exercice = ExerciceReferenceSSI(DateDecision);
  TCapitauxSSI c;
  // Without a reference exercise both found flags stay false, and RecalculerSSI then marks each
  // line it computes.
  if (exercice.Fin == 0) return c;
  TPeriodes p;
  // Every slot holds the reference exercise, so column N, the one read below, carries its figures
  // rather than those of the current exercise.
  p.fill(exercice);
  TGenerationES g(Progression);
  g.FNomTable = "TMP_RSI";
  g.CreationTableBalArc()->Equilibrer = true;
  g.SetPeriodes(p);
  g.FListeRegroup.clear();
  g.FListeRegroup.push_back("CAPITAL_SOCIAL");
  g.FListeRegroup.push_back("PRIME_EMIS_FUS");
  DataModuleBDDCommun().RafraichirDBTemp();
  g.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT REG_CODE, N FROM TMP_RSI"); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("REG_CODE").AsString());
    const Currency n = q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
    // A row with a capital of zero or less leaves CapitalTrouve false, whereas the premium is
    // found as soon as its row exists. A company without premium is thus not marked for it.
    if (code == "CAPITAL_SOCIAL" && n > Currency()) {
      c.Capital = n;
      c.CapitalTrouve = true;
    } else if (code == "PRIME_EMIS_FUS") {
      // Present: found, a premium not positive counting 0.
      c.Prime = n > Currency() ? n : Currency();
      c.PrimeTrouvee = true;
    }
  }
  return c;
}

// An unknown distribution returns an empty message with Marque false, just like a recompute
// without missing values. Both early returns come before the transaction, so nothing has been
// written by then.
std::string RecalculerSSI(int32_t DivCode, const TCapitauxSSI& Capitaux, bool& Marque) {
  Marque = false;
  std::unique_ptr<TKELQuery> div =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_NBPART, DIV_DECISION FROM DIVIDENDE WHERE DIV_CODE = %d", DivCode));
  if (div->Eof()) return {};
  const Currency divNbPart = TLecteurChamps{*div}.Mt("DIV_NBPART");
  if (divNbPart == Currency()) return "Veuillez renseigner le nombre de parts !";
  const TDateTime decision = div->FieldByName("DIV_DECISION").IsNull() ? 0 : div->FieldByName("DIV_DECISION").AsDateTime();
  // A null decision date was turned into 0 above and so reads column 1.
  const int32_t colonne = std::floor(decision) > std::floor(FinExercice()) ? 0 : 1;

  const TBeneficiairesDividende beneficiaires = ObtenirBeneficiairesDividende();
  const TCalculDividende calcul;
  struct TLigneSSI {
    int32_t LdCode;
    // Points into the beneficiaires map of this function, which is const and outlives the list;
    // null for a line without beneficiary.
    const TBeneficiaireDividende* B;
    bool RsiZero;
  };
  std::vector<TLigneSSI> lignes;
  bool statut = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           Format("SELECT LD_CODE, ASS_CODE, USU_CODE, LD_RSI_ZERO FROM LIGNE_DIVIDENDE WHERE DIV_CODE = %d ORDER BY LD_CODE",
                  DivCode));
       !q->Eof(); q->Next()) {
    const TLecteurChamps c{*q};
    const auto b = beneficiaires.find({c.Ent("ASS_CODE"), c.Ent("USU_CODE")});
    lignes.push_back({c.Ent("LD_CODE"), b == beneficiaires.end() ? nullptr : &b->second, c.Bo("LD_RSI_ZERO")});
    if (b != beneficiaires.end() && b->second.InfoRsi >= 1) statut = true;
  }
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
  // Clearing comes first, so a line skipped by the second pass, because of its status or a part
  // forced to zero, ends with 0 and no mark rather than an older result. Lines without beneficiary
  // keep their stored values.
  for (const TLigneSSI& l : lignes)
    if (l.B != nullptr)
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          Format("UPDATE LIGNE_DIVIDENDE SET ASS_INFO_RSI = %d, LD_MT_RSI = 0, LD_ERR_CALC_RSI = FALSE "
                                 "WHERE LD_CODE = %d",
                                 l.B->InfoRsi, l.LdCode));
  if (statut) {
    const bool capitauxManquants = !Capitaux.CapitalTrouve || !Capitaux.PrimeTrouvee;
    for (const TLigneSSI& l : lignes) {
      if (l.B == nullptr || l.B->InfoRsi <= 0 || l.RsiZero) continue;
      const TLigneDividendeCalcul* ld = calcul.Ligne(l.LdCode);
      if (ld == nullptr) continue;
      const Currency revenu = PartDividende(*ld) + PartICC(*ld);
      Currency moyenne;
      bool erreur = capitauxManquants;
      const Currency sma =
          l.B->NumCptIcc.empty() ? MontantNonRenseigne : LireValeurExtraComptable("SMA" + l.B->NumCptIcc, colonne, 0);
      // The sentinel tells an average that was never entered from a real average of 0, which
      // raises no mark. The part is stored even when marked, and a missing value lowers the
      // threshold: in the example of PartSSIBeneficiaire, losing the average of 500 brings it to
      // 300 and the part to 700.
      if (sma == MontantNonRenseigne)
        erreur = true;
      else
        moyenne = sma;
      const Currency part = PartSSIBeneficiaire(revenu, l.B->NbPart, divNbPart, Capitaux.Capital, Capitaux.Prime, moyenne);
      // Accumulated over the lines, so a complete line does not erase the mark raised by an
      // earlier one.
      Marque = Marque || erreur;
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          Format("UPDATE LIGNE_DIVIDENDE SET LD_MT_RSI = %s, LD_ERR_CALC_RSI = %s WHERE LD_CODE = %d",
                                 KELValSQL::Monnaie(part), ValSSI().Booleen(erreur), l.LdCode));
    }
  }
  transaction.Valider();
  return {};
}

}  // namespace kel
