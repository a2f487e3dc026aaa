/*
 * Checks, completes, stores and deletes the company vehicles of table TVTS and the usage periods
 * kept per registration number in TVTS_DATE_USAGE. A vehicle travels as one TFicheVehiculeTVTS:
 * LireLigne fills it from a row, the rule functions adjust or refuse it, and Colonnes turns it
 * back into SQL literals for comparison and writing. EnregistrerVehiculeTVTS runs the passenger or
 * the goods checks itself, so a refusal comes back as a value and nothing is written. Usage
 * periods go from ChargerPeriodesUsage through PlacerPeriodes to a grid of three yearly blocks,
 * then back through LirePeriodes and EnregistrerPeriodes. A date of 0 means no date throughout.
 */
#include "yearend/vehicletaxes/VehiculesTVTS.h"

#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"

namespace kel {

using namespace tvts;

// The lessor's name alone decides between rented and owned. It also changes how Ent and Sor are
// read: up to five rental periods for a rented vehicle, registration and disposal dates in the
// first pair for an owned one.
bool TFicheVehiculeTVTS::Loue() const { return !Trim(Organisme).empty(); }

namespace {

// Parsed by Genres, so the code before the first "_" is what gets compared elsewhere ("VP",
// "CTTE", "VASP"). The final ";" is required: an entry without it would be dropped.
const char* const TexteGenresTourisme =
    "VP_Véhicule particulier;CTTE_Camionnette de PTAC < ou = 3,5 tonnes;TQM_Tricycle et quadricycles;QLEM_Quadricycle "
    "à moteur carosserie;VTTE_Cyclomoteur à trois roues carrosserie;TCP_Transport en commun de personne;VASP_Véhicule "
    "automoteur spécialisé;VTSU_Véhicule très spécialisé à usage divers;CAM_Véhicule utilitaire de PTAC > 3,5 "
    "tonnes;MTL_Motocyclettes légères <= 125cm3;MTT1_Motocyclettes <= 34ch;MTT2_Motocyclettes > 125cm3 et "
    ">34ch;TRR_Tracteur routier;";
const char* const TexteGenresLourds =
    "I_Véhicule à moteur isolé;II_Ens. articulé tracteur et semi-rq;III_Remorque de la catégorie O4;";

// Entries end with ";"; the code and the label are split at the first "_".
std::vector<std::pair<std::string, std::string>> Genres(const std::string& Texte) {
  std::vector<std::pair<std::string, std::string>> r;
  size_t debut = 0;
  // The step moves debut past the ";" before searching again, so the order of its two assignments
  // matters. "I_Véhicule à moteur isolé;" gives the pair "I" and "Véhicule à moteur isolé"; an
  // entry without "_" becomes a code with an empty label.
  for (size_t fin = Texte.find(';'); fin != std::string::npos; debut = fin + 1, fin = Texte.find(';', debut)) {
    const std::string e = Texte.substr(debut, fin - debut);
    const size_t s = e.find('_');
    r.emplace_back(e.substr(0, s), s == std::string::npos ? std::string() : e.substr(s + 1));
  }
  return r;
}

// These four readers turn NULL into false, 0, no date or an empty text, so a caller cannot tell
// NULL from that value. Where the difference matters, as for CO2 and kilometres, LireLigne tests
// IsNull itself.
bool ChampBooleen(const TField& F) { return !F.IsNull() && F.AsBoolean(); }
int32_t ChampEntier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
TDateTime ChampDate(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
std::string ChampTexte(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }

const char* const Ordinal[5] = {"1ère", "2ème", "3ème", "4ème", "5ème"};

// Periode is the 1-based number of the rental period to point at, 0 when the refusal concerns no
// period.
TRefusTVTS Refus(const std::string& Message, TChampTVTS Champ, int32_t Periode = 0,
                 TBoiteTVTS Boite = TBoiteTVTS::Avertissement) {
  return {Message, Champ, Periode, Boite};
}

// The rental periods of a rented vehicle: each period whose start is set.
std::optional<TRefusTVTS> ControlerPeriodesLocation(const TFicheVehiculeTVTS& V) {
  // k is the period number shown to the user, while the arrays start at 0: period k is Ent[k - 1],
  // and the period before it is index k - 2.
  for (int k = 1; k <= 5; ++k) {
    const TDateTime ent = V.Ent[k - 1], sor = V.Sor[k - 1];
    if (ent == 0) continue;
    // Refuses a gap in the sequence: period 3 filled while period 2 has no start. Period 2 needs
    // no such test because both callers have already refused an empty Ent[0].
    if (k >= 3 && V.Ent[k - 2] == 0)
      return Refus(Format("%s période non renseignée !", Ordinal[k - 2]), TChampTVTS::Ent, k);
    if (sor == 0)
      return Refus(k == 1   ? std::string("Fin de 1ère période non renseignée !")
                   : k == 2 ? std::string("Fin de 2eme période non renseignée !")
                            : Format("Fin de %s période non renseignée !", Ordinal[k - 1]),
                   TChampTVTS::Sor, k);
    if (sor < ent) {
      if (k == 1) return Refus("1ère période, la date fin est inférieure à la date début ! !", TChampTVTS::Ent, 1);
      return Refus(Format("%s période, la date fin est inférieure à la date début !", Ordinal[k - 1]), TChampTVTS::Sor,
                   k);
    }
    // The previous end is known to be set here, since its own turn in the loop required it.
    // Periods may touch: with period 1 ending on 15 March, period 2 may start on 15 March but not
    // on 14 March.
    if (k >= 2 && V.Sor[k - 2] > ent)
      return Refus(Format("%s période inférieure à %s période !", Ordinal[k - 1], Ordinal[k - 2]), TChampTVTS::Ent, k);
  }
  return std::nullopt;
}

// The vehicle replaced must have left before this one came: its last end date not after TVTS_ENT1.
std::optional<TRefusTVTS> ControlerRemplacement(const TFicheVehiculeTVTS& V) {
  if (Trim(V.Remplace).empty()) return std::nullopt;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVTS_SOR1, TVTS_SOR2, TVTS_SOR3, TVTS_SOR4, TVTS_SOR5 FROM TVTS WHERE TVTS_IMMAT = " +
                           Lit(V.Remplace));
  // A replaced registration number that is not in the table is accepted, as there are no dates to
  // compare.
  if (q->Eof()) return std::nullopt;
  TDateTime fin = 0;
  for (int k = 1; k <= 5; ++k) {
    const TDateTime s = ChampDate(q->FieldByName(Format("TVTS_SOR%d", k)));
    // Keeps the last filled slot, not the latest date: with only TVTS_SOR1 and TVTS_SOR2 set, fin
    // is TVTS_SOR2. If none is set fin stays 0 and the comparison below lets the vehicle pass.
    if (s != 0) fin = s;
  }
  if (fin > V.Ent[0])
    return Refus("Problème de chevauchement de date avec le véhicule de remplacement !\r\nLa date de cession du "
                 "véhicule à remplacer (" +
                     V.Remplace + " au " + DateToStr(fin) +
                     ") est postérieure à la date d'immatriculation du véhicule de remplacement.",
                 TChampTVTS::Ent, 1);
  return std::nullopt;
}

// Table and column names go into the SQL as they are, so they must stay constants of the callers.
// An unknown Id gives an empty text, which VerifierSaisieTourisme takes as a missing exemption
// reason.
std::string LibelleMotif(const char* Table, const char* Cle, const char* Libelle, int32_t Id) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT %s FROM %s WHERE %s = %d", Libelle, Table, Cle, Id));
  return q->Eof() ? std::string() : ChampTexte(q->FieldByName(Libelle));
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& GenresTourisme() {
  // Parsed once, on the first call; the returned reference stays valid for later callers.
  static const auto g = Genres(TexteGenresTourisme);
  return g;
}
const std::vector<std::pair<std::string, std::string>>& GenresLourds() {
  static const auto g = Genres(TexteGenresLourds);
  return g;
}

TEssieuxGenre EssieuxDuGenre(const std::string& Genre) {
  // The texts offered here are what ends up in Essieux. Genre "III" has the single choice "-",
  // which still satisfies the check of ControlerSaisieLourd that Essieux is not empty. An unknown
  // genre gets a default-constructed result.
  if (Genre == "I") return {true, {"2", "3", "4 et plus"}, "Poids (tonnes)             (F.2)"};
  if (Genre == "II") return {true, {"1", "2", "3 et plus"}, "Poids (tonnes)             (F.3)"};
  if (Genre == "III") return {true, {"-"}, "Poids (tonnes)             (F.2)"};
  return {};
}

std::string LibelleMotifTourisme(int32_t Id) {
  return LibelleMotif("MOTIF_EXONERATION_TOURISME", "MET_ID", "MET_LIBELLE", Id);
}
std::string LibelleMotifEssieu(int32_t Id) {
  return LibelleMotif("MOTIF_EXONERATION_ESSIEU", "MEE_ID", "MEE_LIBELLE", Id);
}

// Returns whether the WLTP choice applies to the vehicle, and aligns V.WLTP with it unless the row
// is only being consulted. A "VP" first registered on 1 March 2020 gets true, on 29 February 2020
// false.
bool GererWLTP(TFicheVehiculeTVTS& V, TEtatLigneTVTS Etat) {
  const bool active = V.DatePremier != 0 && V.DatePremier >= EncodeDate(2020, 3, 1) &&
                      (V.Genre == "VP" || V.Genre == "CTTE" || V.Genre == "VASP");
  if (Etat != TEtatLigneTVTS::Consultation) {
    // For "VASP" the flag is the user's choice rather than a consequence of the date: it survives
    // only while editing an eligible vehicle and is cleared in the other states that reach this
    // point. The other genres simply follow active.
    if (V.Genre != "VASP")
      V.WLTP = active;
    else
      V.WLTP = active && V.WLTP && Etat == TEtatLigneTVTS::Edition;
  }
  return active;
}

std::string DeterminerClasse(const TFicheVehiculeTVTS& V) {
  const std::string energie = Trim(V.Energie);
  // A missing CO2 figure counts as 0 and therefore passes both upper limits below.
  const int32_t co2 = V.CO2.value_or(0);
  // An empty first registration does not make the petrol class "1"; the other rules still apply.
  if (V.DatePremier != 0 && V.DatePremier >= EncodeDate(2011, 1, 1) && energie == "E") return "1";
  // The limit depends on the WLTP flag: a bi-fuel vehicle of energy "A" at 110 g/km gets "E" with
  // WLTP (limit 120) and "A" without it (limit 100). GererWLTP should therefore have settled the
  // flag before this is called.
  if (energie == "A" && co2 <= 120 && V.WLTP && V.Bicarburant) return "E";
  if (energie == "A") return co2 <= 100 && V.Bicarburant ? "E" : "A";
  return "A";
}

// Keeps the short-rental exemption in step with the length of the first rental period. True means
// that the exemption fields were set or cleared, so the caller has something to show again; an
// owned vehicle or an open period is left alone.
bool ExonerationLocationCourte(TFicheVehiculeTVTS& V, bool Motif6Existe) {
  if (!V.Loue() || V.Sor[0] == 0) return false;
  const int32_t jours = JoursEntre(V.Ent[0], V.Sor[0]);
  if (jours > 30) {
    // Above 30 days only an exemption carrying the short-rental reason is withdrawn; one given for
    // another reason stays.
    if (!V.Exonere || V.Motif != MotifLocationCourte) return false;
    V.Exonere = false;
    V.Motif = 0;
    return true;
  }
  // Without that reason in the table the exemption is not set, because VerifierSaisieTourisme
  // would refuse a reason that has no label. When it is set, it replaces whatever reason was
  // there.
  if (!Motif6Existe) return false;
  V.Exonere = true;
  V.Motif = MotifLocationCourte;
  return true;
}

TAbattementAffiche AbattementAffiche(const TFicheVehiculeTVTS& V, TDateTime DateRevision) {
  if (DateRevision < EncodeDate(2025, 1, 1) || !V.Superethanol) return TAbattementAffiche::Aucun;
  // A WLTP vehicle at 268 g/km, or with no figure, stops here; at 269 or more it still goes
  // through the Communautaire test before falling back to horsepower.
  if (V.WLTP && V.CO2.value_or(0) < 269) return TAbattementAffiche::CO2;
  // The strict comparisons exclude the dates written: the first entry must be from 1 January 2006
  // and the first registration from 1 June 2004.
  if (V.Communautaire && V.Ent[0] > EncodeDate(2005, 12, 31) && V.DatePremier > EncodeDate(2004, 5, 31))
    return TAbattementAffiche::CO2;
  return TAbattementAffiche::Puissance;
}

// Returns the first refusal met, so the order of the tests decides which message and field the
// user sees. It also writes into V: empty CO2 and kilometres become 0, which the later dereference
// of V.CO2 relies on.
std::optional<TRefusTVTS> VerifierSaisieTourisme(TFicheVehiculeTVTS& V) {
  if (!V.CO2) V.CO2 = 0;
  if (!V.Kms) V.Kms = 0;
  const bool loue = V.Loue();
  if (V.Immat.empty()) return Refus("N° d'immatriculation non renseignée !", TChampTVTS::Immat);
  if (V.Ent[0] != 0 && V.DatePremier > V.Ent[0])
    return Refus(loue ? "La date de 1ère immatriculation est supérieure à la date de début de la première période de "
                        "location !"
                      : "La date de 1ère immatriculation est supérieure à la date d'immatriculation !",
                 TChampTVTS::DatePremier);
  // Only for an owned vehicle; a rented one has its end dates checked period by period in
  // ControlerPeriodesLocation.
  if (!loue && V.Sor[0] != 0 && V.Sor[0] < V.Ent[0])
    return Refus("La date de cession est antérieure à la date d’immatriculation !", TChampTVTS::Immat, 0,
                 TBoiteTVTS::Standard);
  if (V.Puissance == 0) return Refus("Puissance fiscale non renseignée !", TChampTVTS::Puissance);
  // Must come before the rental and replacement checks, since both take Ent[0] as set.
  if (V.Ent[0] == 0)
    return Refus(loue ? "Début de 1ère période non renseigné !" : "Date d'immatriculation non renseignée !",
                 TChampTVTS::Ent, 1);
  // Energy "A" may keep a CO2 level of 0; for the other energies 0 counts as not entered.
  if (V.Communautaire && *V.CO2 == 0 && Trim(V.Energie) != "A")
    return Refus("Niveau de CO2 non renseigné !", TChampTVTS::CO2);
  if (loue)
    if (auto r = ControlerPeriodesLocation(V)) return r;
  if (auto r = ControlerRemplacement(V)) return r;
  // Tests the label rather than the number, so a reason deleted from the table is refused like an
  // empty one.
  if (V.Exonere && Trim(LibelleMotifTourisme(V.Motif)).empty())
    return Refus("Motif de l'exonération non renseigné", TChampTVTS::Motif, 0, TBoiteTVTS::Information);
  const std::string energie = Trim(V.Energie);
  if (energie != "E" && energie != "D" && energie != "A")
    return Refus("Type d'énergie du véhicule non renseigné !", TChampTVTS::Energie, 0, TBoiteTVTS::Information);
  return std::nullopt;
}

std::optional<TRefusTVTS> ControlerSaisieLourd(TFicheVehiculeTVTS& V) {
  if (!V.CO2) V.CO2 = 0;
  if (!V.Kms) V.Kms = 0;
  const bool loue = V.Loue();
  if (V.Immat.empty()) return Refus("N° d'immatriculation non renseignée !", TChampTVTS::Immat);
  if (V.Ent[0] != 0 && V.DatePremier > V.Ent[0])
    return Refus(!V.Organisme.empty() ? "La date de 1ère immatriculation est supérieure à la date de début de la "
                                        "première période de location !"
                                      : "La date de 1ère immatriculation est supérieure à la date d'immatriculation !",
                 TChampTVTS::DatePremier);
  if (!loue && V.Sor[0] != 0 && V.Sor[0] < V.Ent[0])
    return Refus("La date de cession est antérieure à la date d’immatriculation !", TChampTVTS::Immat, 0,
                 TBoiteTVTS::Standard);
  if (V.Ent[0] == 0)
    return Refus(loue ? "Début de 1ère période non renseigné !" : "Date d'immatriculation non renseignée !",
                 TChampTVTS::Ent, 1);
  if (V.DatePremierFrance == 0)
    return Refus("Date de première mise en circulation en France non renseignée !", TChampTVTS::DatePremierFrance);
  if (V.Genre.empty()) return Refus("Type de véhicule non renseigné !", TChampTVTS::Genre);
  // The weight as a whole number, halves to the even one.
  const double poids = std::nearbyint(V.Poids);
  if (poids == 0) return Refus("Poids du véhicule non renseigné !", TChampTVTS::Poids);
  if ((V.Genre == "I" || V.Genre == "II") && poids < 12)
    return Refus("Poids du véhicule en dessous du seuil 12 t !", TChampTVTS::Poids);
  if (V.Genre == "III" && poids < 16) return Refus("Poids du véhicule en dessous du seuil 16 t !", TChampTVTS::Poids);
  if (V.Essieux.empty()) return Refus("Essieux du véhicule non renseigné !", TChampTVTS::Essieux);
  if (V.RailRoute && V.Exonere && !V.PeriodeUsage)
    return Refus("Pour un usage mixte, veuillez renseigner les périodes d’usages ! ", TChampTVTS::PeriodeUsage);
  if (loue)
    if (auto r = ControlerPeriodesLocation(V)) return r;
  return ControlerRemplacement(V);
}

// To be called before saving: ControlerSaisieLourd refuses an empty Essieux or an empty French
// registration date, and the latter is filled here from the first registration when the user left
// it blank. A date already entered is kept.
void CompleterVehiculeLourd(TFicheVehiculeTVTS& V, const std::string& TexteEssieux) {
  V.Essieux = TexteEssieux;
  if (!V.Exonere) V.Motif = 0;
  if (V.DatePremierFrance == 0) V.DatePremierFrance = V.DatePremier;
}

// The filters add up, and a value without a test here, such as 0, does not restrict. Both second
// filters are applied whatever Marchandise is, so the caller must leave the one of the other list
// at 0: goods filter 1 would hide a "VP" vehicle.
bool VehiculeDansFiltres(const TFicheVehiculeTVTS& V, bool Marchandise, const TFiltresTVTS& F) {
  if (V.Marchandise != Marchandise) return false;
  // A blank or missing lessor is an owned vehicle: it shows under "Possédés", never under neither.
  if ((F.Affichage1 == 1 && !V.Loue()) || (F.Affichage1 == 2 && V.Loue())) return false;
  if ((F.Affichage2Tourisme == 1 && !V.Communautaire) || (F.Affichage2Tourisme == 2 && !V.WLTP) ||
      (F.Affichage2Tourisme == 3 && V.Communautaire))
    return false;
  static const char* const genres[4] = {"", "I", "II", "III"};
  if (F.Affichage2Marchandise >= 1 && F.Affichage2Marchandise <= 3 && V.Genre != genres[F.Affichage2Marchandise])
    return false;
  if ((F.Affichage3 == 1 && !V.Salarie) || (F.Affichage3 == 2 && V.Salarie)) return false;
  return true;
}

// ---- Store ----

namespace {

TFicheVehiculeTVTS LireLigne(TKELQuery& q) {
  TFicheVehiculeTVTS v;
  v.Code = ChampEntier(q.FieldByName("TVTS_CODE"));
  v.Immat = ChampTexte(q.FieldByName("TVTS_IMMAT"));
  v.Marque = ChampTexte(q.FieldByName("TVTS_MARQUE"));
  v.Genre = ChampTexte(q.FieldByName("TVTS_GENRE"));
  v.Carrosserie = ChampTexte(q.FieldByName("TVTS_CARROSSERIE"));
  v.Organisme = ChampTexte(q.FieldByName("TVTS_ORGANISME"));
  v.Energie = ChampTexte(q.FieldByName("TVTS_ENERGIE"));
  v.Classe = ChampTexte(q.FieldByName("TVTS_CLASSE"));
  v.Remplace = ChampTexte(q.FieldByName("TVTS_REMPLACE"));
  v.Essieux = ChampTexte(q.FieldByName("TVTS_ESSIEUX"));
  v.AffNom = ChampTexte(q.FieldByName("TVTS_AFF_NOM"));
  v.AffNumV = ChampTexte(q.FieldByName("TVTS_AFF_NUMV"));
  v.AffNatV = ChampTexte(q.FieldByName("TVTS_AFF_NATV"));
  v.AffCplt = ChampTexte(q.FieldByName("TVTS_AFF_CPLT"));
  v.AffCP = ChampTexte(q.FieldByName("TVTS_AFF_CP"));
  v.AffBur = ChampTexte(q.FieldByName("TVTS_AFF_BUR"));
  // CO2 and kilometres stay empty when NULL, so that EnregistrerVehiculeTVTS finds an untouched
  // row identical to the stored one instead of seeing NULL turned into 0.
  if (!q.FieldByName("TVTS_CO2").IsNull()) v.CO2 = q.FieldByName("TVTS_CO2").AsInteger();
  if (!q.FieldByName("TVTS_KMS").IsNull()) v.Kms = q.FieldByName("TVTS_KMS").AsInteger();
  v.Puissance = ChampEntier(q.FieldByName("TVTS_PUISSANCE"));
  v.Motif = ChampEntier(q.FieldByName("TVTS_MOTIF_EXONERATION"));
  for (int k = 0; k < 5; ++k) {
    v.Ent[k] = ChampDate(q.FieldByName(Format("TVTS_ENT%d", k + 1)));
    v.Sor[k] = ChampDate(q.FieldByName(Format("TVTS_SOR%d", k + 1)));
  }
  v.DatePremier = ChampDate(q.FieldByName("TVTS_DATE_PREMIER"));
  v.DatePremierFrance = ChampDate(q.FieldByName("TVTS_DATE_PREMIER_FRANCE"));
  v.Poids = q.FieldByName("TVTS_POIDS").IsNull() ? 0 : q.FieldByName("TVTS_POIDS").AsFloat();
  v.Bicarburant = ChampBooleen(q.FieldByName("TVTS_BICARBURANT"));
  v.Superethanol = ChampBooleen(q.FieldByName("TVTS_SUPERETHANOL"));
  v.WLTP = ChampBooleen(q.FieldByName("TVTS_WLTP"));
  v.Communautaire = ChampBooleen(q.FieldByName("TVTS_COMMUNAUTAIRE"));
  v.NonTVS = ChampBooleen(q.FieldByName("TVTS_NONTVS"));
  v.Exonere = ChampBooleen(q.FieldByName("TVTS_EXONERE"));
  v.Salarie = ChampBooleen(q.FieldByName("TVTS_SALARIE"));
  v.AffDir = ChampBooleen(q.FieldByName("TVTS_AFF_DIR"));
  v.NonPol = ChampBooleen(q.FieldByName("TVTS_NONPOL"));
  v.Marchandise = ChampBooleen(q.FieldByName("TVTS_MARCHANDISE"));
  v.Suspension = ChampBooleen(q.FieldByName("TVTS_SYS_SUSP_PNEU"));
  v.RailRoute = ChampBooleen(q.FieldByName("TVTS_RAIL_ROUTE"));
  v.PeriodeUsage = ChampBooleen(q.FieldByName("TVTS_EST_PERIODE_USAGE"));
  return v;
}

std::string LitEntier(const std::optional<int32_t>& V) { return V ? std::to_string(*V) : std::string("NULL"); }

// Column and SQL literal of every stored field but the code.
std::vector<std::pair<std::string, std::string>> Colonnes(const TFicheVehiculeTVTS& V) {
  // This one list feeds the insert, the update and the comparison with the stored row. A field
  // added to the record must appear here and in LireLigne, otherwise its changes are neither
  // noticed nor saved.
  std::vector<std::pair<std::string, std::string>> c = {
      {"TVTS_IMMAT", Lit(V.Immat)},
      {"TVTS_MARQUE", Lit(V.Marque)},
      {"TVTS_GENRE", Lit(V.Genre)},
      {"TVTS_CARROSSERIE", Lit(V.Carrosserie)},
      {"TVTS_ORGANISME", Lit(V.Organisme)},
      {"TVTS_ENERGIE", Lit(V.Energie)},
      {"TVTS_CLASSE", Lit(V.Classe)},
      {"TVTS_REMPLACE", Lit(V.Remplace)},
      {"TVTS_ESSIEUX", Lit(V.Essieux)},
      {"TVTS_AFF_NOM", Lit(V.AffNom)},
      {"TVTS_AFF_NUMV", Lit(V.AffNumV)},
      {"TVTS_AFF_NATV", Lit(V.AffNatV)},
      {"TVTS_AFF_CPLT", Lit(V.AffCplt)},
      {"TVTS_AFF_CP", Lit(V.AffCP)},
      {"TVTS_AFF_BUR", Lit(V.AffBur)},
      {"TVTS_CO2", LitEntier(V.CO2)},
      {"TVTS_KMS", LitEntier(V.Kms)},
      {"TVTS_PUISSANCE", std::to_string(V.Puissance)},
      {"TVTS_MOTIF_EXONERATION", std::to_string(V.Motif)},
      {"TVTS_DATE_PREMIER", LitDate(V.DatePremier)},
      {"TVTS_DATE_PREMIER_FRANCE", LitDate(V.DatePremierFrance)},
      {"TVTS_POIDS", LitReel(V.Poids)},
      {"TVTS_BICARBURANT", LitBool(V.Bicarburant)},
      {"TVTS_SUPERETHANOL", LitBool(V.Superethanol)},
      {"TVTS_WLTP", LitBool(V.WLTP)},
      {"TVTS_COMMUNAUTAIRE", LitBool(V.Communautaire)},
      {"TVTS_NONTVS", LitBool(V.NonTVS)},
      {"TVTS_EXONERE", LitBool(V.Exonere)},
      {"TVTS_SALARIE", LitBool(V.Salarie)},
      {"TVTS_AFF_DIR", LitBool(V.AffDir)},
      {"TVTS_NONPOL", LitBool(V.NonPol)},
      {"TVTS_MARCHANDISE", LitBool(V.Marchandise)},
      {"TVTS_SYS_SUSP_PNEU", LitBool(V.Suspension)},
      {"TVTS_RAIL_ROUTE", LitBool(V.RailRoute)},
      {"TVTS_EST_PERIODE_USAGE", LitBool(V.PeriodeUsage)},
  };
  for (int k = 0; k < 5; ++k) {
    c.emplace_back(Format("TVTS_ENT%d", k + 1), LitDate(V.Ent[k]));
    c.emplace_back(Format("TVTS_SOR%d", k + 1), LitDate(V.Sor[k]));
  }
  return c;
}

}  // namespace

std::optional<TFicheVehiculeTVTS> LireFicheVehiculeTVTS(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM TVTS WHERE TVTS_CODE = %d", Code));
  if (q->Eof()) return std::nullopt;
  return LireLigne(*q);
}

std::vector<TFicheVehiculeTVTS> VehiculesTVTS(bool Marchandise) {
  std::vector<TFicheVehiculeTVTS> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT * FROM TVTS WHERE TVTS_MARCHANDISE = " + LitBool(Marchandise) + " ORDER BY TVTS_CODE");
  for (; !q->Eof(); q->Next()) r.push_back(LireLigne(*q));
  return r;
}

std::optional<TRefusTVTS> EnregistrerVehiculeTVTS(TFicheVehiculeTVTS& V) {
  // The checks work on this copy, so a refusal or a failed write leaves the caller's record as it
  // was, with its code still 0 for a new vehicle.
  TFicheVehiculeTVTS v = V;
  // The stored row, to tell a row posted as it stands (before the checks fill its empty figures) from a change.
  std::map<std::string, std::string> stocke;
  if (V.Code != 0)
    if (const std::optional<TFicheVehiculeTVTS> l = LireFicheVehiculeTVTS(V.Code))
      for (const auto& [k, lit] : Colonnes(*l)) stocke[k] = lit;
  // Compares the literals of the record as received, before the checks fill anything. A new
  // vehicle, or a code without a row, has nothing stored and so counts as changed.
  bool inchange = !stocke.empty();
  for (const auto& [k, lit] : Colonnes(V))
    if (const auto it = stocke.find(k); it == stocke.end() || it->second != lit) inchange = false;
  // Comes before the unchanged test on purpose: a stored row that breaks a rule is refused even if
  // nobody touched it.
  if (auto r = v.Marchandise ? ControlerSaisieLourd(v) : VerifierSaisieTourisme(v)) return r;
  // An unchanged row writes nothing and keeps its NULL figures. Once another field has changed, an
  // empty CO2 is written as 0, because the columns below come from the completed copy.
  if (inchange) return std::nullopt;
  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  const std::vector<std::pair<std::string, std::string>> c = Colonnes(v);
  if (v.Code == 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(TVTS_CODE) AS M FROM TVTS");
    // MAX over an empty table gives one row holding NULL, read as 0, so the first code is 1; with
    // a highest code of 7 the next is 8. Codes thus start above 0, the value that means no vehicle
    // both here and in the linked tables.
    v.Code = q->Eof() ? 1 : ChampEntier(q->FieldByName("M")) + 1;
    std::string colonnes = "TVTS_CODE", valeurs = std::to_string(v.Code);
    for (const auto& [k, l] : c) {
      colonnes += ", " + k;
      valeurs += ", " + l;
    }
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (" + colonnes + ") VALUES (" + valeurs + ")");
  } else {
    // Only the columns whose value differs from the stored row.
    std::string affectations;
    for (const auto& [k, l] : c) {
      const auto it = stocke.find(k);
      if (it != stocke.end() && it->second == l) continue;
      affectations += (affectations.empty() ? "" : ", ") + k + " = " + l;
    }
    if (!affectations.empty())
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVTS SET " + affectations + Format(" WHERE TVTS_CODE = %d", v.Code));
  }
  transaction.Valider();
  // Hands back the new code and the completed figures, only after the transaction has been
  // validated.
  V = v;
  return std::nullopt;
}

void SupprimerVehiculeTVTS(int32_t Code) {
  // The assets first: a failure there leaves the vehicle and its links whole. A dossier without its assets base
  // has no asset to unlink.
  if (TKELDataBase::ChercherDataBase("DB_D_IMMO") != nullptr)
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET TVTS_CODE = 0 WHERE TVTS_CODE = %d", Code));
  // The vehicle and its leasing links change together. This transaction is opened on the revision
  // base, and the assets update above has already been run before it.
  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM TVTS WHERE TVTS_CODE = %d", Code));
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CREDIT_BAIL SET TVTS_CODE = 0 WHERE TVTS_CODE = %d", Code));
  transaction.Valider();
}

// ---- Usage periods ----

TDateTime& TDatePeriode::operator[](int32_t I) {
  // Even indexes are starts and odd ones the matching ends, in the order full rate, rail, exempt.
  // LirePeriodes relies on it to find the start of an end at index - 1, and ColonnesUsage must
  // keep the same order. Any other index reaches the last field.
  switch (I) {
    case 0: return DateDebTarifPlein;
    case 1: return DateFinTarifPlein;
    case 2: return DateDebTarifRail;
    case 3: return DateFinTarifRail;
    case 4: return DateDebTarifExo;
    default: return DateFinTarifExo;
  }
}
// Reuses the switch above; the result is a copy, so the constant object is not modified.
TDateTime TDatePeriode::operator[](int32_t I) const { return const_cast<TDatePeriode&>(*this)[I]; }

namespace {
const char* const ColonnesUsage[6] = {"TDU_DATE_DEB_TARIF_PLEIN", "TDU_DATE_FIN_TARIF_PLEIN", "TDU_DATE_DEB_TARIF_RAIL",
                                      "TDU_DATE_FIN_TARIF_RAIL",  "TDU_DATE_DEB_TARIF_EXO",   "TDU_DATE_FIN_TARIF_EXO"};
// A stored zero date (30/12/1899) or NULL is no date.
TDateTime DateUsage(const TField& F) {
  const TDateTime d = ChampDate(F);
  // Truncation drops the time part, so a value holding only a time of day is also read as no date.
  return std::trunc(d) == 0 ? 0 : d;
}
// "00/00/0000" is what TexteDateUsage shows for no date, so an untouched grid reads back as empty.
// The forms with slashes are an input mask left blank.
bool TexteVide(const std::string& T) { return T.empty() || T == "00/00/0000" || T == "  /  /    " || Trim(T) == "/  /"; }
}  // namespace

TListeDatePeriode ChargerPeriodesUsage(const std::string& Immat) {
  TListeDatePeriode l;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TVTS_DATE_USAGE WHERE TVTS_IMMAT = " + Lit(Immat) +
                                                " ORDER BY TDU_CODE");
  for (; !q->Eof(); q->Next()) {
    TDatePeriode p;
    for (int i = 0; i < 6; ++i) p[i] = DateUsage(q->FieldByName(ColonnesUsage[i]));
    l.push_back(p);
  }
  return l;
}

TBlocsUsage BlocsUsage(TDateTime DebutExercice, TDateTime DebutExerciceSuivant) {
  TBlocsUsage b;
  const int32_t y = AnneeDe(DebutExercice);
  // Each block is a full calendar year. A financial year starting on 1 July 2024 and followed by
  // one starting on 1 July 2025 gives 2024, 2025 and 2026.
  b.Annee = {y, AnneeDe(DebutExerciceSuivant), y + 2};
  for (int i = 0; i < 3; ++i) {
    b.Deb[i] = PremierJanvier(b.Annee[i]);
    b.Fin[i] = TrenteEtUnDecembre(b.Annee[i]);
  }
  return b;
}

TGrilleUsage PlacerPeriodes(const TListeDatePeriode& Liste, const TBlocsUsage& Blocs) {
  TGrilleUsage g;
  for (const TDatePeriode& p : Liste) {
    bool affiche = false;
    for (int b = 0; b < 3; ++b) {
      bool dans = false;
      // One start in the block's year is enough, whichever of the three rates it belongs to; end
      // dates are not looked at. A period with starts in two of the years is shown in both blocks.
      for (TDateTime d : {p.DateDebTarifPlein, p.DateDebTarifRail, p.DateDebTarifExo})
        if (d != 0 && AnneeDe(d) == Blocs.Annee[b]) dans = true;
      if (!dans || g.NbLignes[b] >= LignesBlocUsage) continue;
      g.Lignes[b][g.NbLignes[b]++] = p;
      affiche = true;
    }
    // Collects what no block took, for want of a matching year or of a free line. The caller must
    // give these back to EnregistrerPeriodes, which would otherwise lose them.
    if (!affiche) g.NonAffichees.push_back(p);
  }
  return g;
}

std::string TexteDateUsage(TDateTime D) { return D == 0 ? std::string("00/00/0000") : DateToStr(D); }

TLectureUsage LirePeriodes(const TTextesUsage& Textes, const TContexteUsage& Ctx) {
  TLectureUsage r;
  // Goes line by line across the three blocks and stops at the first refusal. Liste then holds
  // only the periods read so far, so Refus has to be tested before using it.
  for (int ligne = 0; ligne < LignesBlocUsage; ++ligne)
    for (int bloc = 0; bloc < 3; ++bloc) {
      TDatePeriode p;
      bool remplie = false;
      for (int champ = 0; champ < 6; ++champ) {
        const std::string& t = Textes[bloc][ligne][champ];
        const bool vide = TexteVide(t), fin = champ % 2 == 1;
        if (!vide) remplie = true;
        // The start has just been stored by the previous turn of the loop; 0 means that this end
        // has none.
        const TDateTime debut = fin ? p[champ - 1] : 0;
        if (vide && debut == 0) continue;
        // Captures r by reference, so the position and message are recorded in the result and a
        // copy of it is returned at once.
        auto refus = [&](const std::string& m) {
          r.Refus = TRefusUsage{m, bloc, ligne, champ};
          return r;
        };
        if (fin && debut != 0 && vide) return refus("Une date de début de période doit être accompagné d'une date de fin !");
        TDateTime d = 0;
        if (!TryStrToDate(Trim(t), d)) return refus("La date \"" + Trim(t) + "\" n'est pas une date valide !");
        // A period of a single day, with equal start and end, is accepted.
        if (debut != 0 && debut > d) return refus("La date de fin est inférieure à la date de début !");
        if (Ctx.DateCesion != 0 && d > Ctx.DateCesion)
          return refus("La date ne peut pas être postérieure à la date de cession du véhicule !");
        if ((!fin && Ctx.DateImmatLoc != 0 && d < Ctx.DateImmatLoc) || (Ctx.DateMiseCrc != 0 && d < Ctx.DateMiseCrc) ||
            (Ctx.DateMiseCrcFrance != 0 && d < Ctx.DateMiseCrcFrance))
          return refus("Une date de début de périodes d'usages ne peut pas être antérieure à une date d'immatriculation "
                       "ni à la date de 1ère mise en circulation, ni à la date de mise en circulation en France, ni à "
                       "la date de début de location !");
        // Starts are held to the block's first day and ends to its last. A start after 31 December
        // is still refused, through its end: the end is mandatory and cannot be earlier than the
        // start.
        if (!fin && d < Ctx.Blocs.Deb[bloc])
          return refus("Une date de début de périodes d’usages ne peut pas être antérieure à la date de début de "
                       "période de calcul de la taxe !");
        if (fin && d > Ctx.Blocs.Fin[bloc])
          return refus("Une date de fin de périodes d’usages ne peut pas être postérieure au " +
                       DateToStr(Ctx.Blocs.Fin[bloc]) +
                       " de l’année de la date de fin de période de calcul de la taxe !");
        p[champ] = d;
      }
      // Looks for a rail start strictly inside the full-rate period, then an exempt start strictly
      // inside the rail one. With full rate from 1 January to 31 March, rail from 1 March is
      // refused, while rail from 31 March passes. Empty dates are 0 and do not trigger it.
      if ((p.DateFinTarifPlein > p.DateDebTarifRail && p.DateDebTarifRail > p.DateDebTarifPlein) ||
          (p.DateFinTarifRail > p.DateDebTarifExo && p.DateDebTarifExo > p.DateDebTarifRail)) {
        r.Refus = TRefusUsage{"Chevauchement entre deux différentes périodes !", bloc, ligne, 2};
        return r;
      }
      // A line left blank gives no period, so clearing a displayed line removes that period at the
      // next save.
      if (remplie) r.Liste.push_back(p);
    }
  return r;
}

void EnregistrerPeriodes(const std::string& Immat, const TListeDatePeriode& Liste,
                         const TListeDatePeriode& NonAffichees) {
  TTransactionEcriture transaction(BaseAlias("DB_D_REVISION"));
  // The whole set for the registration number is replaced, which is why both lists are inserted
  // again. Deletion and insertions share one transaction so that they take effect together.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TVTS_DATE_USAGE WHERE TVTS_IMMAT = " + Lit(Immat));
  for (const TListeDatePeriode* l : {&Liste, &NonAffichees})
    for (const TDatePeriode& p : *l) {
      std::string colonnes = "TVTS_IMMAT", valeurs = Lit(Immat);
      for (int i = 0; i < 6; ++i) {
        colonnes += std::string(", ") + ColonnesUsage[i];
        // 30/12/1899 is day 0 of TDateTime: an absent date is stored as that day, and DateUsage
        // turns it back into no date on reading.
        int a = 1899, m = 12, j = 30;
        if (p[i] != 0) DecodeDate(p[i], a, m, j);
        valeurs += Format(", DATESERIAL(%d, %d, %d)", a, m, j);
      }
      KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS_DATE_USAGE (" + colonnes + ") VALUES (" + valeurs + ")");
    }
  transaction.Valider();
}

}  // namespace kel
