// The building and upkeep of a generated revision guide in the dossier's revision database (GENERATION,
// GUIDE_REVISION of DB_D_REVISION): the prerequisites on the dossier and the connected collaborator, the
// generation of the guide of the current exercise end from the chosen chapters and level, the insertion of one
// question with its selection criteria and last year's answer carried over, bringing in and removing the
// follow-up chains of an answer, the display order GR_ORDRE, and the visa recorded on a row from elsewhere (the
// revision workspace's grid). The guide window holds one and calls it from its entry points and answer buttons.
//
// Nothing here is shown but the warnings of the prerequisites and of a chapter without question. Database
// errors reach the caller; a generation stopped by one keeps the rows inserted so far. A removal of follow-ups
// is one write block: all of it or nothing. Main thread, the dossier and the guide databases open.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kel {

// What the chapter selection hands to the generation.
struct TSelectionGeneration {
  std::vector<std::string> Chapitres;  // in the order the user chose them
  int32_t Niveau = 0;                  // the collaborator level of the guide
  bool RecuperationNM1 = false;        // carry over the answers and visas of N-1
};

class TGenerationGuide {
public:
  // "*" or the one cycle the guide is limited to.
  std::string FCycleSelect = "*";
  // The generation in progress updates an existing guide.
  bool bMajGuideRev = false;
  // Set by AjouterSuites(MarquerGrille) as soon as a follow-up code was read.
  bool bQuestOuiNon = false;
  // Set by VerifierPrerequis.
  std::string StatutDos;
  int32_t NbSal = 0;
  int32_t NiveauCollaborateur = 0;
  TSelectionGeneration Selection;
  // The window's guide table refreshed after a change (empty: nothing to refresh).
  std::function<void()> RafraichirGuide;

  // The dossier's commons row, its status and the connected collaborator's level. EGestion "Dossier non trouvé
  // !" without the row; the other failures are warnings (OK) and give false.
  bool VerifierPrerequis();

  // The generation of the current exercise end: its GENERATION row made when missing, each chosen chapter,
  // then the starting questions ordered by GR_CODE x 1000 and the blocks of carried-over follow-ups numbered.
  void Generer();
  void GenererChapitre(int32_t Gen, const std::string& Chapitre, int32_t Niveau);

  struct TInsertion {
    int32_t GrCode = 0;    // 0 when nothing was inserted
    std::string Visa = "R";
  };
  // One question under parent P (0 for a starting question), when its criteria hold and it is not in the
  // generation yet (Cles: the keys "GEN;CHA;QUE" already there, kept up to date; null: asked to the base).
  TInsertion InsererQuestion(const std::string& Chapitre, const std::string& Question, const std::string& Cycle,
                             const std::string& Racine, const std::string& Statut, int32_t Gen, int32_t Parent,
                             std::set<std::string>* Cles);

  // The follow-ups after "yes" (Visa 'O') or "no" ('N') of the question, under row Parent, up to the first empty
  // one; the code of the first follow-up when it was inserted, else empty.
  std::string AjouterSuites(char Visa, const std::string& Chapitre, const std::string& Question, int32_t Parent,
                            int32_t Gen, bool Rafraichir, bool MarquerGrille);
  // Every row brought in by row Parent, at any depth, in one write block.
  void SupprimerSuites(int32_t Parent);
  // The block of the answered row (GR_ORDRE / 1000) numbered depth first from its starting row's number.
  void RenumeroterBloc(int32_t GrOrdre);
  // The rows of the current exercise end's guide.
  int32_t NbQuestionsGuide();

  // A visa ('O', 'N', 'S', 'R') recorded on row GrCode for the connected collaborator, with its effect on the
  // follow-ups (by the new and the former visa), then the block renumbered. Grille: bQuestOuiNon tells the
  // caller whether follow-ups were examined.
  void EnregistrerVisa(int32_t GrCode, char Reponse, bool Grille);

private:
  std::string ChiffreAffaires();
};

}  // namespace kel
