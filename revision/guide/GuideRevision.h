// The revision guide's model: the questions of the standard guide (DB_C_GRVR) and of the firm's personal guide
// (DB_C_GRPERS, whose row overrides the standard row of the same chapter and question), each with up to ten
// follow-ups after "yes" (QUE_OSU1..10) and after "no" (QUE_NSU1..10), codes of the same chapter; the guides
// generated for the dossier's exercises (GENERATION, GUIDE_REVISION of DB_D_REVISION); the checker of the
// follow-up chains (missing follow-ups and loops), and the guide unit's small routines. Main thread, the guide
// databases open (DataModuleBDDGuideRev, dossier/ModulesAnnexes.h).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TFormIntErreurs;

struct TEnregQuestion {
  std::string Cha_Code, Que_Code;
  std::array<std::string, 10> Que_Osu, Que_Nsu;  // Que_Osu1..10, Que_Nsu1..10
};

// Owned copies, in insertion order.
class TListeEnregQuestion {
public:
  void Ajouter(const TEnregQuestion& Valeur) { FListe.push_back(Valeur); }
  TEnregQuestion Lire(std::size_t Index) const { return FListe.at(Index); }
  std::size_t Nombre() const { return FListe.size(); }
  // The first element with exactly these codes; Q is cleared first.
  bool Chercher(const std::string& Chapitre, const std::string& Question, TEnregQuestion& Q) const;
  bool Existe(const std::string& Chapitre, const std::string& Question) const;
  void TousSupprimer() { FListe.clear(); }

private:
  std::vector<TEnregQuestion> FListe;
};

// The checker of the follow-up chains of every question (no chapter), of a chapter's questions, or of one
// question of a chapter, against the questions of its scope (personal definitions found first). Each anomaly is
// one or two lines of the error list: "Chapitre: %s. Question: %s. La question suite %s n'existe pas." for a
// follow-up absent from the chapter, "Il y a une boucle dans l'enchaînement des questions suivantes :" and
// "Chapitre: C -> Q1 -> ... -> Qn" for a loop. Every path is walked.
class TControleEnchainement {
public:
  TControleEnchainement();
  ~TControleEnchainement();

  std::string Chapitre, Question;
  // With no anomaly and false, nothing is shown; anomalies are always shown.
  bool AfficherRapport = true;

  // True when no anomaly was found. The list goes to the shared error window ("Contrôle de l'enchaînement des
  // questions.", "Chapitre %s. Contrôle..." for a chapter), shown modally; an empty list says "Le contrôle n'a
  // décelé aucune anomalie.".
  bool Executer();
  const std::vector<std::string>& Erreurs() const { return FErreurs; }

private:
  void Charger();
  void Examiner(const std::string& Chapitre, const std::string& Code, std::vector<std::string>& Chemin);
  TListeEnregQuestion LstTouteQuestion, LstCtrlQuestion;
  std::vector<std::string> FErreurs;
  std::unique_ptr<TAttente> AttenteCharger, AttenteControler;
};

// The error window the checkers of the process share.
TFormIntErreurs& FormIntErreursGuide();

bool ControlerEnchainementQuestions(const std::string& Chapitre, const std::string& Question, bool AfficherRapport);

// Drops, each at most once and in this order, a trailing NUL, a trailing line feed, a trailing carriage return.
std::string SupprimerFinDeLigne(std::string Texte);
// The guide of exercise N (0) or N-1..N-9 exists and none of its questions is left unanswered ("R").
bool GuideRevisionTermine(int Exercice);
// The generation of the exercise ending on that date; -1 without.
int32_t CodeGenerationGuide(TDateTime DateFin);
bool GuideRevisionGenere();
int32_t CodeGenerationGuideNMoins(int i);
// "A|B": the first characters of both parts; NUL, NUL for a blank text or one that does not split.
void LireCoupleCaracteres(const std::string& Texte, char& C1, char& C2);

}  // namespace kel
