// The reconciliation statement print's data (see the header).
#include "accounting/reconciliation/EditionRappBanque.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Collects the entry lines still open at a statement date from the current and the history tables,
// keeps them sorted in memory and copies them to a work table. Preparer fills the state that the
// titles and the theoretical balance read afterwards, so it has to run first. The balance is not
// stored: it is replayed over the sorted lines from the statement balance.
// ReleveEditionIntegreeRapp uses none of that state; it only finds a code, a date and a balance of
// the kind Preparer takes.
const char* const BaseEd = "DB_D_COMPTA";

std::string TexteEd(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A null amount counts as 0, so sums and comparisons need no separate null case.
Currency MontantEd(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
int32_t EntierEd(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }

// The query must name its columns CODE and LIB. If a code comes back twice, the last label read
// wins.
std::map<std::string, std::string> Libelles(const std::string& Requete) {
  std::map<std::string, std::string> m;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseEd, Requete);
  for (q->First(); !q->Eof(); q->Next()) m[q->FieldByName("CODE").AsString()] = q->FieldByName("LIB").AsString();
  return m;
}

}  // namespace

// One of the two texts is always empty. For -125.50, Debit is empty and Credit holds the text of
// 125.50; a balance of 0 goes to the debit side as a formatted zero.
void ColonnesSoldeRapp(Currency Solde, std::string& Debit, std::string& Credit) {
  const std::string texte = KELFormater::Nombre(Solde < Currency() ? -Solde : Solde, ktcMonnetaire);
  Debit = Solde < Currency() ? std::string() : texte;
  Credit = Solde < Currency() ? texte : std::string();
}

std::string TEditionRappBanque::TitreCode() const {
  return FApproche == TApprocheRapp::Journal ? "N° Compte" : "Code Journal";
}
std::string TEditionRappBanque::TitreLibelle() const {
  return FApproche == TApprocheRapp::Journal ? "Libellé Compte" : "Libellé Journal";
}
std::string TEditionRappBanque::TitreDebit() const {
  // In the journal approach the lines sit on the accounts opposite the bank, so a debit there is
  // money going out. In the others they are read from the bank account's side, where a debit is
  // money coming in.
  return FApproche == TApprocheRapp::Journal ? "Dépenses" : "Recettes";
}
std::string TEditionRappBanque::TitreCredit() const {
  return FApproche == TApprocheRapp::Journal ? "Recettes" : "Dépenses";
}

Currency TEditionRappBanque::SoldeApres(Currency Solde, const TLigneEditionRapp& Ligne) const {
  const bool journal = FacteurSigneRapp(FApproche) > 0;
  // With a positive factor, 1000 and a debit of 200 give 800; otherwise 1200. The credit is looked
  // at only when the debit is 0, so a line carrying both moves the balance by its debit alone.
  if (Ligne.Debit != Currency()) return journal ? Solde - Ligne.Debit : Solde + Ligne.Debit;
  return journal ? Solde + Ligne.Credit : Solde - Ligne.Credit;
}

// With a positive factor, a statement balance of 1000, a debit of 200 and then a credit of 50 give
// 800, then 850. With no open line the result is the statement balance itself.
Currency TEditionRappBanque::SoldeTheorique() const {
  Currency s = FSoldeReleve;
  for (const TLigneEditionRapp& l : FLignes)
    if (l.TyLe != "A") s = SoldeApres(s, l);
  return s;
}

// The fields are overwritten before the checks that throw, so after an exception the previous
// lines are gone from memory, while the work table, dropped much later, is still the previous one.
void TEditionRappBanque::Preparer(TApprocheRapp Approche, const std::string& Code, TDateTime DateReleve,
                                  Currency SoldeReleve) {
  FApproche = Approche;
  FCode = Code;
  FDateReleve = DateReleve;
  FSoldeReleve = SoldeReleve;
  FLignes.clear();
  FLib.clear();
  int y = 0, m = 0, d = 0;
  DecodeDate(DateReleve, y, m, d);
  // The date goes into the SQL as numbers, 31 March 2024 becoming DATESERIAL(2024, 3, 31), so no
  // day and month order can be misread. The same text serves the statement lookup and both line
  // queries.
  const std::string date = Format("DATESERIAL(%d, %d, %d)", y, m, d);
  // Must be known before the lines are read, because each line's tick depends on it. Only a
  // statement at exactly this date counts.
  FRappEnCours = !KELBdd::CreerRequete(BaseEd, "SELECT RBQ_CODE FROM RELEVE_BQ WHERE RBQ_ENCOURS = TRUE AND JNL_CPT_CODE = " +
                                                   TexteEd(Code) + " AND RBQ_DATE = " + date)
                      ->Eof();

  std::string compteJournal;
  if (Approche == TApprocheRapp::Journal) {
    std::unique_ptr<TKELQuery> j = KELBdd::CreerRequete(BaseEd, "SELECT JNL_CF0, JNL_LIB FROM JOURNAL WHERE JNL_CODE = " + TexteEd(Code));
    // An unknown journal does not throw: the label stays empty, the inner join on JOURNAL gives no
    // line, and the placeholder row is used.
    if (!j->Eof()) {
      compteJournal = j->FieldByName("JNL_CF0").AsString();
      FLib = j->FieldByName("JNL_LIB").AsString();
      if (compteJournal.empty()) throw EGestion("Aucun compte fréquent pour ce journal !");
    }
  } else {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(BaseEd, "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + TexteEd(Code));
    if (c->Eof()) throw EGestion("Ce compte de trésorerie n'existe pas !");
    FLib = c->FieldByName("CPT_LIB").AsString();
  }

  // Both label lists are read once, which spares a query for each line.
  const std::map<std::string, std::string> comptes = Libelles("SELECT CPT_CODE AS CODE, CPT_LIB AS LIB FROM COMPTE");
  const std::map<std::string, std::string> journaux = Libelles("SELECT JNL_CODE AS CODE, JNL_LIB AS LIB FROM JOURNAL");
  const auto libelle = [](const std::map<std::string, std::string>& M, const std::string& C) {
    auto it = M.find(C);
    return it == M.end() ? std::string() : it->second;
  };
  // The prefix picks the line columns of the current or the history table. The entry columns have
  // no prefix, so the history query has to alias them to the ECR_ names read here.
  const auto ajouter = [&](TKELQuery& Q, bool Histo, bool Contrepartie) {
    const std::string p = Histo ? "H" : "";
    TLigneEditionRapp l;
    l.Journal = Q.FieldByName("JNL_CODE").AsString();
    l.LeCode = EntierEd(Q.FieldByName(p + "LE_CODE"));
    l.EcrCode = EntierEd(Q.FieldByName("ECR_CODE"));
    l.Ordre = EntierEd(Q.FieldByName(p + "LE_ORDRE"));
    l.TyLe = Histo ? "H" : "E";
    l.Date = EncodeDate(EntierEd(Q.FieldByName("ECR_ANNEE")), EntierEd(Q.FieldByName("ECR_MOIS")),
                        EntierEd(Q.FieldByName(p + "LE_JOUR")));
    l.Piece = Q.FieldByName(p + "LE_PIECE").AsString();
    l.Lib = Q.FieldByName(p + "LE_LIB").AsString();
    l.Monnaie = Q.FieldByName("ECR_MON").AsString();
    l.Compte = Q.FieldByName("CPT_CODE").AsString();
    const Currency deb = MontantEd(Q.FieldByName(p + "LE_DEB_PIV")), cre = MontantEd(Q.FieldByName(p + "LE_CRE_PIV"));
    // For a counterpart line the sides are exchanged so that it reads from the bank account: a
    // debit of 120 on the other account becomes a credit of 120.
    l.Debit = Contrepartie ? cre : deb;
    l.Credit = Contrepartie ? deb : cre;
    // The history query does not select the original amounts, so they stay at 0 for those lines.
    if (!Histo) {
      const Currency dOrg = MontantEd(Q.FieldByName("LE_DEB_ORG")), cOrg = MontantEd(Q.FieldByName("LE_CRE_ORG"));
      l.DebitOrg = Contrepartie ? cOrg : dOrg;
      l.CreditOrg = Contrepartie ? dOrg : cOrg;
    }
    l.CocheRapp = FRappEnCours && EntierEd(Q.FieldByName("RBQ_CODE")) > 0;
    l.CodeAutre = Approche == TApprocheRapp::Journal ? l.Compte : l.Journal;
    l.LibAutre = Approche == TApprocheRapp::Journal ? libelle(comptes, l.Compte) : libelle(journaux, l.Journal);
    FLignes.push_back(std::move(l));
  };
  // The mixed approach alone decides line by line, since its SQL filter does not mention the code.
  // For the others the filter has already made the whole choice.
  const auto prendre = [&](TKELQuery& Q, bool Histo) {
    if (Approche != TApprocheRapp::Mixte) return ajouter(Q, Histo, false);
    const TPriseMixteRapp prise = PriseMixteRapp(Code, Q.FieldByName("CPT_CODE").AsString(), Q.FieldByName("JNL_CF0").AsString(),
                                                 EntierEd(Q.FieldByName("JNL_NATURE")), Q.FieldByName("JNL_TYPE").AsString());
    if (prise != TPriseMixteRapp::Ignoree) ajouter(Q, Histo, prise == TPriseMixteRapp::Contrepartie);
  };

  // Not reconciled at the date: no mark, or a mark later than the date.
  const auto nonRapp = [&](const std::string& P) { return "(" + NonRapprocheeRapp(P) + " OR (" + P + "LE_RAPP > " + date + "))"; };
  // Shared by both queries, so it may use only columns present in each under the same name.
  // JNL_CODE needs its J. prefix because the entry table has that column too. The journal approach
  // leaves out the lines on the bank account itself, keeping just the opposite side.
  std::string filtre;
  if (Approche == TApprocheRapp::Journal)
    filtre = "(J.JNL_CODE = " + TexteEd(Code) + ") AND (CPT_CODE <> " + TexteEd(compteJournal) + ")";
  else if (Approche == TApprocheRapp::Compte)
    filtre = "(JNL_NATURE <> 0) AND (CPT_CODE = " + TexteEd(Code) + ")";
  else
    filtre = "(JNL_NATURE <> 0)";
  // For a statement at 31 March, a line marked 15 April is still taken, which lets a past
  // statement be printed again. The simulation filter applies to this query and not to the history
  // one.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseEd, "SELECT E.ECR_CODE, CPT_CODE, J.JNL_CODE, JNL_TYPE, JNL_NATURE, JNL_CF0, ECR_ANNEE, ECR_MOIS, LE_JOUR, "
              "RBQ_CODE, LE_LIB, ECR_MON, LE_ORDRE, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_CODE, LE_DEB_ORG, LE_CRE_ORG FROM "
              "(ECRITURE E INNER JOIN JOURNAL J ON J.JNL_CODE = E.JNL_CODE) INNER JOIN LIGNE_ECRITURE LE ON LE.ECR_CODE = "
              "E.ECR_CODE WHERE " + filtre + " AND " + nonRapp("") + " AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " +
                  date + ") AND " + FiltreNonSimulation() + " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, E.ECR_CODE, LE_CODE");
  for (q->First(); !q->Eof(); q->Next()) prendre(*q, false);
  q = KELBdd::CreerRequete(
      BaseEd, "SELECT E.HE_CODE AS ECR_CODE, CPT_CODE, J.JNL_CODE, JNL_TYPE, JNL_NATURE, JNL_CF0, HE_ANNEE AS ECR_ANNEE, "
              "RBQ_CODE, HE_MOIS AS ECR_MOIS, HLE_JOUR, HLE_LIB, HE_MON AS ECR_MON, HLE_ORDRE, HLE_PIECE, HLE_CODE, "
              "HLE_DEB_PIV, HLE_CRE_PIV FROM (HISTO_ECRITURE E INNER JOIN JOURNAL J ON J.JNL_CODE = E.JNL_CODE) INNER JOIN "
              "HISTO_LIGNE_ECRITURE LE ON LE.HE_CODE = E.HE_CODE WHERE " + filtre + " AND " + nonRapp("H") +
                  " AND (DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) <= " + date +
                  ") ORDER BY HE_ANNEE, HE_MOIS, HLE_JOUR, E.HE_CODE, HLE_CODE");
  for (q->First(); !q->Eof(); q->Next()) prendre(*q, true);
  q.reset();

  // The history lines were appended after the current ones, so the two sets are merged here; the
  // running balance follows this order. The type comes last to separate a current and a history
  // line with equal codes.
  std::sort(FLignes.begin(), FLignes.end(), [](const TLigneEditionRapp& a, const TLigneEditionRapp& b) {
    return std::tie(a.Date, a.EcrCode, a.LeCode, a.TyLe) < std::tie(b.Date, b.EcrCode, b.LeCode, b.TyLe);
  });
  if (FLignes.empty()) {
    // The header, the statement balance and the summary still print.
    TLigneEditionRapp vide;
    // This type keeps the row out of the theoretical balance. Its date stays 0 and is written as
    // NULL.
    vide.TyLe = "A";
    vide.LeCode = 1;
    if (Approche == TApprocheRapp::Journal) vide.Journal = Code;
    else vide.Compte = Code;
    FLignes.push_back(vide);
  }

  // The work table of the print, as the other editions find it.
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_RAPP1");
  // The table must exist before its indexes. The primary key includes the type because a current
  // and a history line may share a line code.
  for (const char* r :
       {"CREATE TABLE TMP_RAPP1 (JNL_CODE TEXT(4), LE_CODE LONG, ECR_CODE LONG, LE_ORDRE LONG, TY_LE TEXT(1), LE_DATE "
        "DATETIME, LE_PIECE TEXT(16), LE_LIB TEXT(50), ECR_MON TEXT(1), CPT_CODE TEXT(13), LE_DEBIT DOUBLE, LE_CREDIT "
        "DOUBLE, LE_CREDIT_ORG DOUBLE, LE_DEBIT_ORG DOUBLE, COCHERAPP BIT)",
        "CREATE INDEX PrimaryKey ON TMP_RAPP1 (LE_CODE, TY_LE) WITH PRIMARY",
        "CREATE INDEX SecondaryKey ON TMP_RAPP1 (LE_DATE, ECR_CODE, LE_CODE)"})
    KELBdd::ExecuterSQL(temp, r);
  TTransactionEcriture bloc(temp);
  // The original credit comes before the original debit in the column list, and the arguments
  // follow that order; change both together.
  for (const TLigneEditionRapp& l : FLignes)
    KELBdd::ExecuterSQL(
        temp, Format("INSERT INTO TMP_RAPP1 (JNL_CODE, LE_CODE, ECR_CODE, LE_ORDRE, TY_LE, LE_DATE, LE_PIECE, LE_LIB, ECR_MON, "
                     "CPT_CODE, LE_DEBIT, LE_CREDIT, LE_CREDIT_ORG, LE_DEBIT_ORG, COCHERAPP) VALUES (%s, %d, %d, %d, %s, %s, "
                     "%s, %s, %s, %s, %s, %s, %s, %s, %s)",
                     TexteEd(l.Journal), l.LeCode, l.EcrCode, l.Ordre, TexteEd(l.TyLe),
                     l.Date == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(l.Date), TexteEd(l.Piece),
                     TexteEd(l.Lib), TexteEd(l.Monnaie), TexteEd(l.Compte), KELValSQL::Monnaie(l.Debit),
                     KELValSQL::Monnaie(l.Credit), KELValSQL::Monnaie(l.CreditOrg), KELValSQL::Monnaie(l.DebitOrg),
                     l.CocheRapp ? "TRUE" : "FALSE"));
  // Reached only once all the inserts have succeeded, as an exception in one of them skips it.
  bloc.Valider();
}

// Code is assigned before the statement is looked up, so a false result can leave it changed while
// Date and Solde are untouched. Use the three only when the result is true.
bool ReleveEditionIntegreeRapp(TApprocheRapp Approche, std::string& Code, TDateTime& Date, Currency& Solde) {
  std::string journal;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT JNL_CODE AS CODE FROM DOSSIER D INNER JOIN BANQUE B ON D.BQE_CODE = B.BQE_CODE WHERE "
                       "((B.CAB_CODE = " + TexteEd(CodeCabinetEnCours()) + ") AND (B.DOS_CODE = " +
                           TexteEd(CodeDossierEnCours()) + "))");
    if (q->Eof() || q->FieldByName("CODE").AsString().empty()) return false;
    journal = q->FieldByName("CODE").AsString();
  }
  std::string compte;
  {
    // The join requires the journal's account to exist in COMPTE. Without it the result is false,
    // even in the journal approach, which does not return the account.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseEd, "SELECT CPT_CODE AS CODE FROM JOURNAL J INNER JOIN COMPTE C ON C.CPT_CODE = J.JNL_CF0 WHERE (JNL_CODE = " +
                    TexteEd(journal) + ")");
    if (!q->Eof()) compte = q->FieldByName("CODE").AsString();
  }
  if (Approche == TApprocheRapp::Journal) {
    if (compte.empty()) return false;
    Code = journal;
  } else {
    if (compte.empty()) return false;
    Code = compte;
  }
  int y = 0, m = 0, d = 0;
  DecodeDate(DateRevision(), y, m, d);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseEd, Format("SELECT RBQ_DATE, RBQ_SOLDE FROM RELEVE_BQ WHERE JNL_CPT_CODE = %s AND RBQ_DATE <= DATESERIAL(%d, %d, "
                     "%d) ORDER BY RBQ_DATE DESC;",
                     TexteEd(Code), y, m, d));
  // The newest date comes first, so one row is enough: with statements at 28 February, 31 March
  // and 30 April and a revision date of 31 March, the one of 31 March is used.
  if (q->Eof()) return false;
  Date = q->FieldByName("RBQ_DATE").AsDateTime();
  Solde = MontantEd(q->FieldByName("RBQ_SOLDE"));
  return true;
}

}  // namespace kel
