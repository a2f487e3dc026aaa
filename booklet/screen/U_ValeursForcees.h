// Forced values typed into the booklet's forms: a value typed into a field whose grouping is tied to an
// extra-accounting code is kept in the dossier's EXTRA_COMPTABLE (so that later generations take it), copied
// to the other groupings of that code in TMP_REGROUP and written into the engine's computed groupings;
// cancelled ones are deleted for the month of period 1. And the total-modification mode, which lets every
// interactive field of a form be typed once unlocked.
//
// Guarantees: a fault stops the storing at the failing field, the rows written for the fields before it stay
// (each is whole). Codes and values reach SQL only as quoted literals, the merge column only once validated.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TCRubrique;
class TGenerationED;
class TGenerationES;

// The month key of a date: 0 in the closing month of its exercise, else its month.
int32_t MoisCleValeurForcee(TDateTime D);
// The EC_V column of a period ending at Fin: its exercise index, 10 after the current exercise, its position
// when no known exercise holds it.
int32_t ColonneValeurPeriode(TDateTime Fin, int32_t Position);

// A field of the filling window: its merge column ("N" .. "N-4", "TEXTE") and key (a grouping code).
struct TChampForce {
  std::string Champ, Cle;
  bool Modifie = false;
};
// A dynamic calculation of the window: its answer column, its key and its value.
struct TCalculForce {
  std::string Reponse, Cle;
  double Valeur = 0;
};
// Once the window saved its values into TMP_REGROUP. EGestion "Regroupement "%s" non calculé !", "Format de
// colonne incorrect (%s) !", "Paramétrage du regroupement "%s" non trouvé !", "Nom du champ de fusion
// incorrect (%s) !".
void EnregistrerValeursForcees(TGenerationES& G, const std::vector<TChampForce>& Champs,
                               const std::vector<TCalculForce>& Calculs);
// After a window that saved: the forced values of the cancelled keys deleted for the month of period 1 (every
// exercise of the code), then the engine run again; true when it ran.
bool AnnulerValeursForcees(TGenerationES& G, const TStringList& ZonesAnnulees, bool ToutModifier);
// A key whose forced value the user cancelled, kept once in key order; a value typed again takes it out.
void AjouterZoneAnnulee(TStringList& ZonesAnnulees, const std::string& Cle);
void RetirerZoneAnnulee(TStringList& ZonesAnnulees, const std::string& Cle);

// A field as the filling window lays it out: in the total-modification mode an interactive field is typed
// (opaque, on the typed fields' colour); a field holding an extra-accounting value (its code in ListeRubStat)
// opaque and yellow; every field's changed value yellow.
void AffilierChampForce(TCRubrique& Champ, bool ToutModifier, const std::set<std::string>& ListeRubStat);
// The hint of a field of the filling window: the label of its key's grouping, empty when no base has it.
std::string IndicationChampForce(const std::string& Cle);
// The detail of a field's calculation for the state CodeEtat of the preview: the accounts behind its key's
// grouping computed by ED (on the run's balance), over the state's years. EGestion "Etat "%s" non trouvé !".
void PreparerDetailCalcul(TGenerationED& ED, const std::string& CodeEtat, const std::string& Cle);

// The total-modification mode. The expected digest is the installation's setting "EmpreinteModificationTotale"
// (the Base64 SHA-256 of the password's UTF-8 text); none is built in, so without it nothing unlocks.
class TModeModificationTotale {
public:
  bool Actif() const { return FActif; }
  // True when the password matches (the mode then switches); false leaves it as it was.
  bool Deverrouiller(const std::string& MotDePasse);
  // "Choix enchaînement", with "(*** MODIFICATION TOTALE AUTORISEE ***)" while on.
  std::string Titre() const;
  static std::string Empreinte(const std::string& MotDePasse);
  static std::string EmpreinteAttendue();

private:
  bool FActif = false;
};

}  // namespace kel
