// The question's definition and its letter paragraphs in the guide window (see LettresGuide.h).
#include "revision/guide/LettresGuide.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Gathers for one question, known by chapter and code, its displayed definition and its letter
// paragraphs, trying the personal guide before the standard one. LireQuestionAffichee stands alone
// and only reads. The paragraph methods share TMP_REGROUP_LETTRE in the temporary database:
// Preparer creates it, ChargerQuestion adds the texts of each question, and Paragraphes reads them
// back, so they must be called in that order. The last two both take their (DN_CODE, LET_CODE)
// pairs from PairesLettres, so the order of the paragraphs does not depend on the order of
// insertion.
const char* const CodeRefBiblio = "#REF_BIBLIO";

namespace {

// The order carries the preference: the loops over this array see the personal guide first, and
// those that look for one definition stop at the first base that answers.
const char* const BasesLettres[] = {"DB_C_GRPERS", "DB_C_GRVR"};

std::string JetLettre(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }

// A column that is absent and one that is NULL both read as an empty text, so callers need no test
// of their own.
std::string ChampLettre(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

std::string PremiereValeurLettre(const std::string& Base, const std::string& Sql, const std::string& Nom) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql);
  return q->Eof() ? std::string() : Trim(ChampLettre(*q, Nom));
}

std::string CleQuestionLettre(const std::string& Chapitre, const std::string& Question) {
  return "(CHA_CODE = " + JetLettre(Chapitre) + ") AND (QUE_CODE = " + JetLettre(Question) + ")";
}

// The (DN_CODE, LET_CODE) pairs of the question in both guides, personal first, each once.
std::vector<std::pair<std::string, std::string>> PairesLettres(const std::string& Chapitre, const std::string& Question,
                                                        const std::string& Dn) {
  std::vector<std::pair<std::string, std::string>> paires;
  std::string filtre = CleQuestionLettre(Chapitre, Question);
  // An empty Dn leaves the filter on the question alone, which gives the pairs of every recipient.
  if (!Dn.empty()) filtre += " AND (DN_CODE = " + JetLettre(Dn) + ")";
  for (const char* base : BasesLettres)
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT * FROM QUESTION_LETTRE WHERE (" + filtre + ")");
         !q->Eof(); q->Next()) {
      std::pair<std::string, std::string> p{Trim(ChampLettre(*q, "DN_CODE")), Trim(ChampLettre(*q, "LET_CODE"))};
      // A linear search rather than a set keeps the order of first appearance. Personal pairs
      // (A,1), (B,2) and standard pairs (B,2), (C,3) give (A,1), (B,2), (C,3).
      if (std::find(paires.begin(), paires.end(), p) == paires.end()) paires.push_back(std::move(p));
    }
  return paires;
}

std::string ClePaireLettre(const std::pair<std::string, std::string>& p) {
  return "(DN_CODE = " + JetLettre(p.first) + ") AND (LET_CODE = " + JetLettre(p.second) + ")";
}

}  // namespace

TQuestionAffichee LireQuestionAffichee(const std::string& Chapitre, const std::string& Question,
                                       const std::string& CycleLigne) {
  TQuestionAffichee a;
  const std::string sql = "SELECT QUE_CODE, QUE_NOTE, QUE_TITRE, QUE_CYC, QUE_CPT, QUE_RFB FROM QUESTION WHERE (" +
                          CleQuestionLettre(Chapitre, Question) + ")";
  for (const char* base : BasesLettres) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, sql);
    if (q->Eof()) continue;
    a.Titre = ChampLettre(*q, "QUE_TITRE");
    a.Enonce = ChampLettre(*q, "QUE_NOTE");
    a.Compte = Trim(ChampLettre(*q, "QUE_CPT"));
    // Moving on once tells a single row from several: Eof here means the row just read was the
    // only one.
    q->Next();
    // The personal definition counts only when it is the only one.
    if (q->Eof() || std::string(base) == "DB_C_GRVR") break;
    // Several personal rows are ambiguous, so what was read from the first is wiped before the
    // standard guide is tried; otherwise its fields would remain if the standard guide had no row.
    a = TQuestionAffichee{};
  }
  a.Cycle = Trim(CycleLigne).empty() ? DataModuleBDDCompta().CycleAutres() : Trim(CycleLigne);
  // The account root decides where the label comes from. A root that the reference chart does not
  // hold leaves the label empty, without falling back on the cycle.
  if (!a.Compte.empty())
    a.Libelle = PremiereValeurLettre("DB_C_COMMUN",
                        "SELECT RR_LIB FROM RACINE_REFERENCE WHERE (PR_CODE = " + JetLettre(PlanReferenceDossier()) +
                            ") AND (RR_RAC = " + JetLettre(a.Compte) + ")",
                        "RR_LIB");
  else
    a.Libelle = PremiereValeurLettre("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + JetLettre(a.Cycle), "CYC_LIB");
  return a;
}

void TRegroupementLettres::Preparer() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  try {
    KELBdd::DetruireTableTemp(temp, "TMP_REGROUP_LETTRE");
  } catch (...) {
    // The first preparation finds no table.
  }
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP_LETTRE (DN_CODE TEXT(16), LET_CODE TEXT(10), LET_TXT MEMO, "
                            "ORIGINE TEXT(15))");
  // The key allows one text per pair, whatever the number of questions that share it;
  // ChargerQuestion therefore looks for the pair before it inserts.
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_REGROUP_LETTRE (DN_CODE, LET_CODE) WITH PRIMARY");
  commun.RafraichirDBTemp();
}

std::vector<std::string> TRegroupementLettres::ChargerQuestion(const std::string& Chapitre, const std::string& Question) {
  std::vector<std::string> destinataires;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const auto& p : PairesLettres(Chapitre, Question, std::string())) {
    // The recipient is noted before any text is looked up, so it is returned even when its
    // paragraph was gathered earlier or has no text in either guide.
    if (std::find(destinataires.begin(), destinataires.end(), p.first) == destinataires.end())
      destinataires.push_back(p.first);
    if (!KELBdd::CreerRequete(temp, "SELECT DN_CODE FROM TMP_REGROUP_LETTRE WHERE " + ClePaireLettre(p))->Eof()) continue;
    for (const char* base : BasesLettres) {
      std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(base, "SELECT LET_TXT FROM LETTRE WHERE " + ClePaireLettre(p));
      // Only a missing row sends the search to the standard guide. A personal row whose LET_TXT is
      // NULL still wins and is stored as an empty text.
      if (l->Eof()) continue;
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP_LETTRE (DN_CODE, LET_CODE, LET_TXT, ORIGINE) VALUES (" +
                                    JetLettre(p.first) + ", " + JetLettre(p.second) + ", " + JetLettre(ChampLettre(*l, "LET_TXT")) + ", " +
                                    JetLettre(base) + ")");
      break;
    }
  }
  return destinataires;
}

std::vector<std::string> TRegroupementLettres::Paragraphes(const std::string& Chapitre, const std::string& Question,
                                                          const std::string& Dn) {
  std::vector<std::string> textes;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const auto& p : PairesLettres(Chapitre, Question, Dn)) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT LET_TXT FROM TMP_REGROUP_LETTRE WHERE " + ClePaireLettre(p));
    // A pair that ChargerQuestion found in neither LETTRE table has no row here and is passed
    // over.
    if (!q->Eof()) textes.push_back(ChampLettre(*q, "LET_TXT"));
  }
  return textes;
}

}  // namespace kel
