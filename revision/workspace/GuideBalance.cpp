// The revision guide's questions for the revision window (see the header).
#include "revision/workspace/GuideBalance.h"

#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "revision/guide/GuideRevision.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

namespace {

const char* const AliasRevision = "DB_D_REVISION";

std::string ChampGuide(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// The plain text with single line feeds, trimmed.
std::string TexteBrut(const std::string& Riche) {
  std::string t = RTFEnTexte(Riche), r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] != '\r') r += t[i];
    else if (i + 1 >= t.size() || t[i + 1] != '\n') r += '\n';
  return Trim(r);
}

struct TDefinition {
  bool Trouvee = false;
  std::string Compte, Texte;
  bool Bibliographie = false, Destinataire = false;
};

// The question's definition in the personal guide, else in the standard one, with its letter paragraphs.
TDefinition LireDefinition(const std::string& Chapitre, const std::string& Question) {
  TDefinition d;
  const std::string cle = "(CHA_CODE = " + espace::Jet(Chapitre) + ") AND (QUE_CODE = " + espace::Jet(Question) + ")";
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT QUE_CPT, QUE_TITRE, QUE_NOTE FROM QUESTION WHERE " + cle);
    if (q->Eof()) continue;
    d.Trouvee = true;
    d.Compte = Trim(ChampGuide(*q, "QUE_CPT"));
    d.Texte = TexteQuestionGuide(ChampGuide(*q, "QUE_TITRE"), ChampGuide(*q, "QUE_NOTE"));
    for (std::unique_ptr<TKELQuery> l = KELBdd::CreerRequete(base, "SELECT DN_CODE FROM QUESTION_LETTRE WHERE " + cle);
         !l->Eof() && !(d.Bibliographie && d.Destinataire); l->Next()) {
      if (Trim(ChampGuide(*l, "DN_CODE")) == "#REF_BIBLIO") d.Bibliographie = true;
      else d.Destinataire = true;
    }
    break;
  }
  return d;
}

int32_t Compter(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, Requete);
  return q->Eof() || q->FieldByName("NB").IsNull() ? 0 : q->FieldByName("NB").AsInteger();
}

}  // namespace

std::string VisaGuideAffiche(const std::string& Visa) {
  if (Visa == "O") return "Oui";
  if (Visa == "N") return "Non";
  if (Visa == "S") return "S/O";
  return std::string();
}

std::string TexteQuestionGuide(const std::string& TitreRiche, const std::string& NoteRiche) {
  std::string r;
  for (const std::string* riche : {&TitreRiche, &NoteRiche})
    if (const std::string t = TexteBrut(*riche); !t.empty()) r += t + "\n\n";
  return r;
}

TGuideBalance ChargerGuideBalance(TDateTime FinExercice, const std::string& Cycle, bool TriQuestion, bool EviterVisa) {
  TGuideBalance g;
  const int32_t gen = CodeGenerationGuide(FinExercice);
  if (gen <= 0) return g;
  g.GenCode = gen;
  const bool unCycle = !Cycle.empty() && Cycle != "*";
  const std::string ou = Format("(GENERATION.GEN_CODE = %d)", gen) + (unCycle ? " AND (GR_CYC = " + espace::Jet(Cycle) + ")" : "");
  const char* ordre = TriQuestion ? " ORDER BY GR_CYC, QUE_CODE" : " ORDER BY GR_CYC, GR_ORDRE, CHA_CODE, QUE_CODE";
  const std::string de = " FROM GENERATION INNER JOIN GUIDE_REVISION ON GENERATION.GEN_CODE = GUIDE_REVISION.GEN_CODE WHERE ";
  g.NbQuestionsCycle = Compter("SELECT COUNT(GR_CODE) AS NB" + de + ou);
  g.NbQuestionsTotal = unCycle ? Compter(Format("SELECT COUNT(GR_CODE) As NB FROM GUIDE_REVISION WHERE (GEN_CODE = %d)", gen))
                               : g.NbQuestionsCycle;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision, "SELECT GENERATION.GEN_CODE, GEN_DATE, GR_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_CYC, GR_REPONSE, GR_VISA, "
                     "COL_CODE" + de + ou + (EviterVisa ? " AND (GR_VISA = " + espace::Jet("R") + ")" : "") + ordre);
  std::map<std::string, TDefinition> definitions;
  for (; !q->Eof(); q->Next()) {
    TQuestionGuideBalance l;
    l.GrCode = q->FieldByName("GR_CODE").AsInteger();
    l.Cycle = Trim(ChampGuide(*q, "GR_CYC"));
    l.Chapitre = Trim(ChampGuide(*q, "CHA_CODE"));
    l.Question = Trim(ChampGuide(*q, "QUE_CODE"));
    l.Visa = VisaGuideAffiche(Trim(ChampGuide(*q, "GR_VISA")));
    if (!l.Visa.empty()) l.Collaborateur = Trim(ChampGuide(*q, "COL_CODE"));
    std::string reponse = ChampGuide(*q, "GR_REPONSE");
    if (!reponse.empty() && reponse.back() == '\0') reponse.pop_back();
    l.Reponse = !reponse.empty();
    if (l.Reponse) l.TexteReponse = TexteBrut(reponse);
    const std::string cle = l.Chapitre + '\t' + l.Question;
    auto d = definitions.find(cle);
    if (d == definitions.end()) d = definitions.emplace(cle, LireDefinition(l.Chapitre, l.Question)).first;
    l.Definie = d->second.Trouvee;
    l.Compte = d->second.Compte;
    l.Texte = d->second.Texte;
    l.Bibliographie = d->second.Bibliographie;
    l.Destinataire = d->second.Destinataire;
    g.Questions.push_back(std::move(l));
  }
  return g;
}

std::set<int32_t> QuestionsGuideAvecDocuments() {
  std::set<int32_t> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, "SELECT DISTINCT GR_CODE FROM DOCUMENT_QUESTION");
       !q->Eof(); q->Next())
    if (!q->FieldByName("GR_CODE").IsNull()) r.insert(q->FieldByName("GR_CODE").AsInteger());
  return r;
}

}  // namespace kel
