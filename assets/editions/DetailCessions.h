// The tax package's detail files (".det") of the fixed assets, without windows: which file the disposals go
// to by the dossier's type, fiscal regime and taxation, the line of one disposal in that file's layout, the
// totals of a written file carried into the extra-accounting values (EXTRA_COMPTABLE) the tax forms read, and
// the two steps a tax form starts by class name: TRecupCessionsDetail (the disposal lines of a vintage, nothing
// printed) and TRecupImmos2036 (the fixed-asset table of form 2036 of a dossier of type "SCM"). A file is
// written whole beside the old one and replaces it only once complete: a failure keeps the previous file.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TCessionCalculee;

// The line layouts of the disposal files (Aucune: the combination has a file but no line).
enum class TDispositionDetail { Aucune, A, B, C, D, E };

struct TChoixDetailCessions {
  std::string Nom;  // file name without vintage nor extension; empty: no file for this dossier
  TDispositionDetail Disposition = TDispositionDetail::Aucune;
  bool RefusSCM = false;  // an "SCM" dossier outside the normal regime: no recovery at all
};
TChoixDetailCessions ChoixDetailCessions();

// The disposal's line in the layout (fields separated by ";"); empty for Aucune.
std::string LigneDetailCession(TDispositionDetail Disposition, const TCessionCalculee& C);

// The template's header line and the output path of a file of the dossier, the vintage four digits.
struct TFichierDetailEnCours {
  std::string Chemin;
  TFichierDetail Fichier;  // the header, then the lines added
  TDispositionDetail Disposition = TDispositionDetail::Aucune;
};
// EGestion "Le fichier <template> n'existe pas !" without a template; EGestion for a vintage that is not
// four digits.
TFichierDetailEnCours PreparerFichierModele(const std::string& Nom, const std::string& Millesime);
// The file written whole in its folder (created when missing) through EcrireFichierDetail: on failure the
// previous file is kept and EGestion raised.
void EcrireFichierDetailEnCours(const TFichierDetailEnCours& F);
// The disposal file of the dossier; false (after its message) for an "SCM" dossier outside the normal regime.
bool PreparerFichierDetail(const std::string& Millesime, TFichierDetailEnCours& F);

// The vintage proposed for an exercise's end: its year, the next one when the exercise ends on 31 December.
std::string MillesimePropose(TDateTime FinExercice);

// A value of the tax forms: the row of that code (month 0) edited, or appended when there is none; the label
// is left as it is when Libelle is null.
void EcrireValeurExtra(const std::string& Code, Currency Montant, const char* Libelle = nullptr);
// Every row (any month) whose code Vider accepts: its value null, its label null or, with LibelleVide, empty.
void ViderValeursExtra(const std::function<bool(const std::string&)>& Vider, bool LibelleVide = false);
// The fields of a line of a detail file (separated by ";").
std::vector<std::string> ChampsDetail(const std::string& Ligne);

// The totals of the file at Chemin, read by the layout it was written in, into the extra-accounting values of
// the matching tax form.
void TransfererTotauxCessions(const std::string& Chemin, TDispositionDetail Disposition);

// Parameter: the vintage, ";", a date as dd/mm/yyyy (both the acquisition bound and the stop date).
class TRecupCessionsDetail : public TExecuter {
public:
  void Executer() override;
};

// Parameter: the vintage (what follows a first ";" is not used).
class TRecupImmos2036 : public TExecuter {
public:
  void Executer() override;
};

// Registers both steps under their class names; once is enough, a second call changes nothing.
void EnregistrerEtapesDetailImmo();

}  // namespace kel
