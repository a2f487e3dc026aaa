// The vehicles of TVTS as their record forms keep them: the passenger vehicles (TVTS_MARCHANDISE false) and the
// heavy goods vehicles (true), the checks run before every post, the rules the forms apply while a row is typed
// (WLTP, class, short-rental exemption, abatement display, axle list of a kind), the deletion that unlinks the
// leasing contracts and the fixed assets, and the usage periods of the heavy vehicles in TVTS_DATE_USAGE.
// Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One row of TVTS. CO2 and Kms are empty when blank (the checks store them as 0).
struct TFicheVehiculeTVTS {
  int32_t Code = 0;  // 0: a new row, its code given when it is first stored
  std::string Immat, Marque, Genre, Carrosserie, Organisme, Energie, Classe, Remplace, Essieux;
  std::string AffNom, AffNumV, AffNatV, AffCplt, AffCP, AffBur;
  std::optional<int32_t> CO2, Kms;
  int32_t Puissance = 0, Motif = 0;
  std::array<TDateTime, 5> Ent{}, Sor{};
  TDateTime DatePremier = 0, DatePremierFrance = 0;
  double Poids = 0;
  bool Bicarburant = false, Superethanol = false, WLTP = false, Communautaire = true, NonTVS = false,
       Exonere = false, Salarie = false, AffDir = false, NonPol = false, Marchandise = false, Suspension = false,
       RailRoute = false, PeriodeUsage = false;
  // Rented: the lessor is not blank once trimmed.
  bool Loue() const;
};

// The control a refusal puts the focus on; Periode 1 to 5 for the rental dates.
enum class TChampTVTS {
  Immat, DatePremier, Puissance, Ent, Sor, CO2, Motif, Energie, DatePremierFrance, Genre, Poids, Essieux,
  PeriodeUsage
};
// How the refusal is shown: the program's message box (warning), the platform's standard warning dialog, or the
// program's message box as information.
enum class TBoiteTVTS { Avertissement, Standard, Information };
struct TRefusTVTS {
  std::string Message;
  TChampTVTS Champ = TChampTVTS::Immat;
  int32_t Periode = 0;
  TBoiteTVTS Boite = TBoiteTVTS::Avertissement;
};

// ---- Lists of the forms ----
// The genres of the passenger vehicles (VP, CTTE, ...) and the kinds of the heavy vehicles (I, II, III), in order.
const std::vector<std::pair<std::string, std::string>>& GenresTourisme();
const std::vector<std::pair<std::string, std::string>>& GenresLourds();
// The axle items of a heavy-vehicle kind and the caption of the weight; Connu false (no item, caption unchanged)
// for another kind.
struct TEssieuxGenre {
  bool Connu = false;
  std::vector<std::string> Items;
  std::string LibellePoids;
};
TEssieuxGenre EssieuxDuGenre(const std::string& Genre);

// The exemption reasons of DB_C_REVISION: the label, empty when the reason is not found.
std::string LibelleMotifTourisme(int32_t Id);
std::string LibelleMotifEssieu(int32_t Id);

// ---- Passenger-vehicle rules ----
enum class TEtatLigneTVTS { Consultation, Edition, Insertion };
// Whether the WLTP flag is enabled (first registered from 1 March 2020, genre VP, CTTE or VASP); while the row is
// edited or inserted, TVTS_WLTP follows it (a VASP keeps a true flag only while edited).
bool GererWLTP(TFicheVehiculeTVTS& V, TEtatLigneTVTS Etat);
// The class at closing from 2025: "1", "E" or "A".
std::string DeterminerClasse(const TFicheVehiculeTVTS& V);
// The short-rental exemption when the first end date of a rented vehicle is left: 30 days or less, exempt for
// reason 6 when that reason exists; more, a reason-6 exemption removed. True when the row changed.
bool ExonerationLocationCourte(TFicheVehiculeTVTS& V, bool Motif6Existe);
inline constexpr int32_t MotifLocationCourte = 6;
// Which abatement display a superethanol vehicle shows from 2025.
enum class TAbattementAffiche { Aucun, Puissance, CO2 };
TAbattementAffiche AbattementAffiche(const TFicheVehiculeTVTS& V, TDateTime DateRevision);

// The checks before a post, in the forms' order; the blank CO2 and kilometres become 0 first.
std::optional<TRefusTVTS> VerifierSaisieTourisme(TFicheVehiculeTVTS& V);
std::optional<TRefusTVTS> ControlerSaisieLourd(TFicheVehiculeTVTS& V);
// A heavy vehicle completed before its post: the axle text of the list, no reason unless exempt, the first
// registration in France taken from the first registration when zero.
void CompleterVehiculeLourd(TFicheVehiculeTVTS& V, const std::string& TexteEssieux);

// ---- Screen filters of the vehicle-tax window ----
// The item of each radio group, 0 ("Tous") filtering nothing: Affichage1 1 rented, 2 owned; Affichage2Tourisme
// 1 European, 2 European WLTP, 3 national; Affichage2Marchandise 1 to 3 the kinds "I" to "III"; Affichage3
// 1 employees', 2 the firm's.
struct TFiltresTVTS {
  int Affichage1 = 0, Affichage2Tourisme = 0, Affichage2Marchandise = 0, Affichage3 = 0;
};
// Whether the vehicle shows on the tab (Marchandise: the axle-tax tab) with the filters.
bool VehiculeDansFiltres(const TFicheVehiculeTVTS& V, bool Marchandise, const TFiltresTVTS& F);

// ---- Store ----
std::optional<TFicheVehiculeTVTS> LireFicheVehiculeTVTS(int32_t Code);
// The vehicles of one sort, by code.
std::vector<TFicheVehiculeTVTS> VehiculesTVTS(bool Marchandise);
// The check of the vehicle's sort, then the row written: a new row takes the next code (V.Code set). A refusal
// writes nothing.
std::optional<TRefusTVTS> EnregistrerVehiculeTVTS(TFicheVehiculeTVTS& V);
// Deletes the vehicle and sets TVTS_CODE to 0 on the leasing contracts and the fixed assets that used it; its usage
// periods stay.
void SupprimerVehiculeTVTS(int32_t Code);

// ---- Usage periods of a heavy vehicle (TVTS_DATE_USAGE) ----
struct TDatePeriode {
  TDateTime DateDebTarifPlein = 0, DateFinTarifPlein = 0, DateDebTarifRail = 0, DateFinTarifRail = 0,
            DateDebTarifExo = 0, DateFinTarifExo = 0;
  TDateTime& operator[](int32_t I);
  TDateTime operator[](int32_t I) const;
};
using TListeDatePeriode = std::vector<TDatePeriode>;

TListeDatePeriode ChargerPeriodesUsage(const std::string& Immat);

inline constexpr int32_t LignesBlocUsage = 6;
// The three calendar-year blocks: Y (the exercise's start), Y1 (the next exercise's start) and Y + 2.
struct TBlocsUsage {
  std::array<int32_t, 3> Annee{};
  std::array<TDateTime, 3> Deb{}, Fin{};
};
TBlocsUsage BlocsUsage(TDateTime DebutExercice, TDateTime DebutExerciceSuivant);
// The stored periods placed in the blocks (a period is shown in each block one of its starts falls in, six lines
// a block); those shown nowhere are kept apart so that a save writes them back.
struct TGrilleUsage {
  std::array<std::array<TDatePeriode, LignesBlocUsage>, 3> Lignes{};
  std::array<int32_t, 3> NbLignes{};
  TListeDatePeriode NonAffichees;
};
TGrilleUsage PlacerPeriodes(const TListeDatePeriode& Liste, const TBlocsUsage& Blocs);
// A grid date as the window shows it ("00/00/0000" for none).
std::string TexteDateUsage(TDateTime D);

// The texts typed: [block][line][field], the fields in the order of TDatePeriode.
using TTextesUsage = std::array<std::array<std::array<std::string, 6>, LignesBlocUsage>, 3>;
struct TContexteUsage {
  TBlocsUsage Blocs;
  TDateTime DateImmatLoc = 0, DateMiseCrc = 0, DateMiseCrcFrance = 0, DateCesion = 0;
};
struct TRefusUsage {
  std::string Message;
  int32_t Bloc = 0, Ligne = 0, Champ = 0;
};
// The grid checked line by line (each line across the blocks); the list of its filled lines, or the first refusal.
struct TLectureUsage {
  std::optional<TRefusUsage> Refus;
  TListeDatePeriode Liste;
};
TLectureUsage LirePeriodes(const TTextesUsage& Textes, const TContexteUsage& Contexte);
// Replaces the vehicle's rows by the list, then the periods the grid did not show, in one write block: a failure
// leaves the stored rows as they were.
void EnregistrerPeriodes(const std::string& Immat, const TListeDatePeriode& Liste,
                         const TListeDatePeriode& NonAffichees);

}  // namespace kel
