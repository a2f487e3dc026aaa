// The inventory-work control without its window: the list of the year-end assistants the collaborator may use for
// the revision period (CONTROLE_ORI_GEN's rows of that period, by cycle then catalogue order, with who generated
// and visaed them), the visa switch, and the generation of one assistant or of all of them, whose results become
// the lines of the result window (failures first). Main thread.
//
// Each assistant's generator is found by its code: those of the accrual assistants are built in, the others are
// registered by the program that holds them (EnregistrerGenerateurORI), a registration replacing a built-in one. A
// code without generator generates and reports nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

// One result of a generation: its name in the report (empty: the assistant's label) and the generator's result
// (null: nothing reported).
struct TResultatGenerationORI {
  std::string Nom;
  std::unique_ptr<TORIGenRetour> Retour;
};
using TGenerateurORI = std::function<std::vector<TResultatGenerationORI>(bool SaisieAnaAuto)>;
// An empty function removes the registration.
void EnregistrerGenerateurORI(TCodeORI Code, TGenerateurORI Generateur);
void RetirerGenerateursORI();
// The registered generator of the code, else the built-in one, else an empty function. A code with a preparation
// gives its preparation followed by the generation it returns.
TGenerateurORI GenerateurORI(TCodeORI Code);

// The assistants whose generator asks its questions before generating (the loans, the crédit-bail and the location
// financière, by their entry choice): the preparation asks them, NumTableTmp numbering the generator's temporary
// tables, and returns the generation to run at its turn. A mass generation prepares these codes first (loans,
// crédit-bail, location financière) so that every question comes before the long run, then generates them before
// the other assistants. An empty function removes the registration; RetirerGenerateursORI removes them all.
using TPreparationORI = std::function<TGenerateurORI(bool SaisieAnaAuto, const std::string& NumTableTmp)>;
void EnregistrerPreparationORI(TCodeORI Code, TPreparationORI Preparation);

// One row of the list.
struct TLigneControleORI {
  TCodeORI Code = coImmobilisation;
  std::string Cycle, Assistant, RefEcr, CollabGen, CollabVisa;
  TDateTime DateGen = 0, DateVisa = 0;
  bool Generee = false;
  bool Vide = false;  // the assistant holds nothing for the dossier
  int32_t Onglet = 0;
  int32_t Ordre = 0;  // position in the catalogue, from 1
};

class TControleTravauxInventaire {
public:
  // The period from the revision date: N unless the revision date is after the exercise end.
  TControleTravauxInventaire();

  bool PeriodeN = true;
  bool MasquerNonUtilises = false;
  bool SaisieAnaAuto = true;

  // The rows of the period (every tab), in display order: the collaborator's rights, the empty assistants when
  // they are to be hidden, and, for a dossier not subject to corporate tax, the corporate-tax rows but
  // "Gestion IS" left out. A dossier made at the current structure, which never ran the update that gives the
  // table its rows, gets them first.
  void Remplir();
  const std::vector<TLigneControleORI>& Lignes() const { return FLignes; }
  // The rows of a tab (1 to 4); 0: every row.
  std::vector<TLigneControleORI> LignesOnglet(int32_t Onglet) const;

  // The visa of the assistant's row for the period: cleared when set, else the collaborator and today.
  void BasculerVisa(TCodeORI Code);

  // The generation of one assistant; its results replace those of the last run.
  void GenerationSeul(TCodeORI Code);
  // The generation of every non-empty assistant of a tab (0: every tab), by code, the corporate tax last.
  void GenerationEnMasse(int32_t Onglet);
  // The lines of the result window of the last run.
  std::vector<std::string> LignesResultat() const;

  const std::vector<std::string>& ListeErreurs() const { return FListeErreurs; }
  const std::vector<std::string>& ListeInformation() const { return FListeInformation; }
  bool GenEnMasse() const { return FGenEnMasse; }

  // The entries of the assistant's reference booked in the period's exercise.
  std::vector<int32_t> EcrituresGenerees(const TLigneControleORI& Ligne) const;

private:
  static void CompleterLignes();
  void Generer(TCodeORI Code);
  void Executer(TCodeORI Code, const TGenerateurORI& Generateur);
  void Rapporter(const std::string& Nom, const TORIGenRetour* Retour);

  std::vector<TLigneControleORI> FLignes;
  std::vector<std::string> FListeErreurs, FListeInformation;
  bool FGenEnMasse = false;
  bool FGenIsLancee = false;
  // The next suffix of the prepared generators' temporary tables, never reset while this control lives.
  int32_t FNumeroTableTmp = 0;
};

}  // namespace kel
