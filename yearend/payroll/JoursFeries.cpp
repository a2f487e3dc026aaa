// The public holidays manager (see OutilsPaie.h).
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

// One place holidays are kept: the letter that opens its keys in FListe, and the base its
// JOUR_FERIE table is in.
struct TSource {
  char Code;
  const char* Alias;
};
// The view methods index this table with FVue - vjfStandard, so its rows must stay in the order of
// the view enumerators, from vjfStandard to vjfDossier.
constexpr TSource Sources[] = {{'S', "DB_C_PAIEVR"}, {'P', "DB_C_PAIE"}, {'D', "DB_D_PAIE"}};

// The holder is allocated once and never freed, so the manager in it is not destroyed when the
// program's statics are.
std::unique_ptr<TGestJourFerie>& Partage() {
  static auto* const instance = new std::unique_ptr<TGestJourFerie>();
  return *instance;
}

void Decoder(TDateTime D, int32_t& Annee, int32_t& Mois, int32_t& Jour) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  Annee = a;
  Mois = m;
  Jour = j;
}

}  // namespace

// Null until DefinirGestJourFerie has been given a manager; the caller gets a plain pointer and
// does not own it.
TGestJourFerie* GestJourFerie() { return Partage().get(); }
// Takes ownership and destroys the previous manager, so pointers obtained earlier from
// GestJourFerie must not be kept across this call.
void DefinirGestJourFerie(std::unique_ptr<TGestJourFerie> Gestionnaire) { Partage() = std::move(Gestionnaire); }

// 0 stands for the year of the system clock. The list is read before the national holidays are
// added, because that step looks in it to avoid inserting a day twice.
TGestJourFerie::TGestJourFerie(int32_t AnneeEnCours) {
  if (AnneeEnCours == 0) {
    int32_t mois = 0, jour = 0;
    Decoder(Now(), AnneeEnCours, mois, jour);
  }
  FAnneeEnCours = AnneeEnCours;
  RafraichirListe();
  // A failure here is only logged and the manager stays usable, while one from RafraichirListe
  // above leaves the constructor.
  try {
    AjouterJoursFeriesNationaux();
  } catch (const std::exception&) {
    KELLog::Signaler("TGestJourFerie.AjouterJoursFeriesNationaux : Echec de calcul des jours fériés nationaux");
  }
  // The standard holidays of five years ago and before go.
  KELBdd::ExecuterSQL("DB_C_PAIEVR", Format("DELETE FROM JOUR_FERIE WHERE JF_ANNEE <> 0 AND JF_ANNEE <= %d", FAnneeEnCours - 5));
  // The list was read before the DELETE, so the same rule is applied to it: with 2024 in progress,
  // standard days dated 2019 or earlier go, and those of year 0, which come back every year, stay.
  std::erase_if(FListe, [this](const auto& j) {
    return std::get<0>(j.first) == 'S' && std::get<1>(j.first) != 0 && std::get<1>(j.first) <= FAnneeEnCours - 5;
  });
}

// Covers the movable days of four years, for example 2022 to 2025 when the year in progress is
// 2024.
void TGestJourFerie::AjouterJoursFeriesNationaux() {
  const KELValSQL& sql = KELValSQLJet::Instance();
  for (int32_t annee = FAnneeEnCours - 2; annee <= FAnneeEnCours + 1; ++annee) {
    const std::pair<TDateTime, const char*> mobiles[] = {{ObtenirDateLundiPaques(annee), "Lundi de Pâques"},
                                                         {ObtenirDateLundiPentecote(annee), "Lundi de Pentecôte"},
                                                         {ObtenirDateJeudiAscension(annee), "Jeudi de l'Ascension"}};
    // A day is skipped when any loaded source already has that date, for its year or for every
    // year, whatever its label. Ascension 2008 fell on 1 May, so a yearly 1 May would have been
    // enough.
    for (const auto& [date, libelle] : mobiles) {
      int32_t a = 0, m = 0, j = 0;
      Decoder(date, a, m, j);
      bool present = false;
      for (const TSource& s : Sources)
        present = present || FListe.count({s.Code, a, m, j}) > 0 || FListe.count({s.Code, 0, m, j}) > 0;
      if (present) continue;
      KELBdd::ExecuterSQL("DB_C_PAIEVR", Format("INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE) VALUES (%d, %d, "
                                                "%d, %s)",
                                                a, m, j, sql.Texte(libelle)));
      // The list follows the table at once, so a later movable day on the same date finds this
      // one.
      FListe[{'S', a, m, j}] = TJour{libelle, true};
    }
  }
}

// Rebuilds the list from the bases; the dossier's days are read only while FDossierCharge is set.
// A table that cannot be opened ends the reading with EGestJourFerie.
void TGestJourFerie::RafraichirListe() {
  FListe.clear();
  for (const TSource& s : Sources) {
    if (s.Code == 'D' && !FDossierCharge) continue;
    std::unique_ptr<TKELQuery> q;
    try {
      q = KELBdd::CreerRequete(s.Alias, "SELECT * FROM JOUR_FERIE");
    } catch (const std::exception&) {
      throw EGestJourFerie(Format("Impossible d'ouvrir la table des jours fériés %s:%s", s.Alias, "JOUR_FERIE"));
    }
    // JF_ACTIF is not read for the standard source: the test stops at the code, and a standard day
    // is always active.
    for (; !q->Eof(); q->Next())
      FListe[{s.Code, q->FieldByName("JF_ANNEE").AsInteger(), q->FieldByName("JF_MOIS").AsInteger(),
              q->FieldByName("JF_JOUR").AsInteger()}] =
          TJour{q->FieldByName("JF_LIBELLE").AsString(), s.Code == 'S' || q->FieldByName("JF_ACTIF").AsBoolean()};
  }
}

// The flag goes up first because RafraichirListe reads it to include the dossier. It comes down
// again on failure, so that EstFerie refuses to answer rather than use a list without the
// dossier's days.
void TGestJourFerie::ChargerListeDossier() {
  FDossierCharge = true;
  try {
    RafraichirListe();
  } catch (...) {
    FDossierCharge = false;
    throw;
  }
}

void TGestJourFerie::DechargerListeDossier() {
  FDossierCharge = false;
  RafraichirListe();
}

// Needs ChargerListeDossier first, since the dossier's own days have the last word. Libelle is
// left as it was when no day matches.
bool TGestJourFerie::EstFerie(TDateTime DateJour, std::string& Libelle, bool EstAlsaceMoselle) const {
  if (!FDossierCharge)
    throw EGestJourFerie("Il faut au préalable charger la liste des jours fériés du dossier pour permettre l'opération de "
                         "contrôle d'un jour férié.");
  int32_t a = 0, m = 0, j = 0;
  Decoder(DateJour, a, m, j);
  // These two days are answered before the list is looked at, so an inactive entry on the same
  // date does not cancel them.
  if (EstAlsaceMoselle) {
    // The time of day is dropped, because the computed Good Friday is compared as a whole day.
    if (std::floor(DateJour) == ObtenirDateVendrediSaint(a)) {
      Libelle = "Vendredi Saint";
      return true;
    }
    if (m == 12 && j == 26) {
      Libelle = "Lendemain de Noël";
      return true;
    }
  }
  // The first entry found decides, dossier first and standard last, and in each source the dated
  // day before the yearly one. An inactive dossier entry for 14 July thus gives false even if the
  // standard list has that day; Libelle is filled all the same.
  for (const char source : {'D', 'P', 'S'})
    for (const int32_t annee : {a, 0}) {
      const auto it = FListe.find({source, annee, m, j});
      if (it == FListe.end()) continue;
      Libelle = it->second.Libelle;
      return it->second.Actif;
    }
  return false;
}

bool TGestJourFerie::EstFerie(TDateTime DateJour, bool EstAlsaceMoselle) const {
  std::string libelle;
  return EstFerie(DateJour, libelle, EstAlsaceMoselle);
}

// ---- Views --------------------------------------------------------------------------------------------------

char TGestJourFerie::CodeVue(const char* Erreur) const {
  // Also serves as the guard of the view methods: without a view it throws the caller's message,
  // and some callers use it for that alone.
  if (FVue == vjfAucune) throw EGestJourFerie(Erreur);
  return Sources[FVue - vjfStandard].Code;
}

TSourceJF TGestJourFerie::SourceVue() const {
  CodeVue("Impossible de donner la source de la vue des jours fériés puisqu'il n'y a actuellement aucune vue !");
  return static_cast<TSourceJF>(FVue - vjfStandard);
}

// Gives the first key strictly after Apres, or the first of all without one; with a view, only
// keys of its source count. Apres need not be in the list any more, which SupprimerJour relies on.
// Keys sort by source, year, month and day, so the yearly days (year 0) come before the dated
// ones.
std::optional<TGestJourFerie::TCle> TGestJourFerie::Chercher(std::optional<TCle> Apres) const {
  auto it = Apres ? FListe.upper_bound(*Apres) : FListe.begin();
  for (; it != FListe.end(); ++it)
    if (FVue == vjfAucune || std::get<0>(it->first) == Sources[FVue - vjfStandard].Code) return it->first;
  return std::nullopt;
}

// Asking for the view already shown changes nothing and keeps the current day; a real change goes
// to the first day of the new view.
void TGestJourFerie::SetVue(TVueJF Vue) {
  if (Vue == FVue) return;
  if (Vue < vjfAucune || Vue > vjfDossier) throw EGestJourFerie("Le type de vue des jours fériés demandée n'est pas valide.");
  if (Vue == vjfDossier && !FDossierCharge)
    throw EGestJourFerie("Impossible d'afficher la vue des jours fériés au niveau dossier étant donné que la liste n'est "
                         "actuellement pas chargée !");
  FVue = Vue;
  FCourant = Chercher(std::nullopt);
}

bool TGestJourFerie::PossedeDesEnregs() const { return Chercher(std::nullopt).has_value(); }

void TGestJourFerie::Premier() {
  FCourant = Chercher(std::nullopt);
  if (ApresDefilementListe) ApresDefilementListe();
}

// Past the last day there is no current day, and further calls leave it so until Premier or
// another move sets one.
void TGestJourFerie::Suivant() {
  if (FCourant) FCourant = Chercher(FCourant);
  if (ApresDefilementListe) ApresDefilementListe();
}

// A yearly day has no year of its own and is given in the year in progress: 1 May of year 0
// becomes 1 May 2024 when FAnneeEnCours is 2024. Without a current day the date is 0.
TDateTime TGestJourFerie::DateJour() const {
  CodeVue("Impossible de récupérer la date d'un jour férié en dehors d'une vue");
  if (!FCourant) return 0;
  const auto& [source, annee, mois, jour] = *FCourant;
  return EncodeDate(static_cast<uint16_t>(annee == 0 ? FAnneeEnCours : annee), static_cast<uint16_t>(mois), static_cast<uint16_t>(jour));
}

// DateJour is called even when there is no current day, so that a missing view still throws.
std::string TGestJourFerie::DateJourTexte() const {
  const TDateTime d = DateJour();
  return FCourant ? DateToStr(d) : std::string();
}

std::string TGestJourFerie::Libelle() const {
  CodeVue("Impossible de récupérer le libellé d'un jour férié en dehors d'une vue");
  return FCourant ? FListe.at(*FCourant).Libelle : std::string();
}

bool TGestJourFerie::Actif() const {
  CodeVue("Impossible de récupérer la propriété 'Actif' d'un jour férié en dehors d'une vue");
  return FCourant && FListe.at(*FCourant).Actif;
}

bool TGestJourFerie::Repete() const {
  CodeVue("Impossible de récupérer la propriété 'Répété' d'un jour férié en dehors d'une vue");
  return FCourant && std::get<1>(*FCourant) == 0;
}

TInfosJourFerie TGestJourFerie::JourEnCours() const {
  CodeVue("Impossible de récupérer un jour férié en dehors d'une vue");
  TInfosJourFerie j;
  j.Source = SourceVue();
  if (!FCourant) return j;
  j.DateJour = DateJour();
  j.Libelle = Libelle();
  j.Actif = Actif();
  j.Repete = Repete();
  return j;
}

// Adds or updates a day in the source of the current view only. Returns false, with nothing
// changed, when the user does not confirm an update; a new day is added without asking.
bool TGestJourFerie::ValiderJour(TDateTime DateJour, const std::string& Libelle, bool Repete, bool Actif) {
  const char code = CodeVue("Impossible de valider un jour férié en dehors d'une vue");
  const TSource& source = Sources[FVue - vjfStandard];
  int32_t a = 0, m = 0, j = 0;
  Decoder(DateJour, a, m, j);
  std::optional<TCle> existant;
  for (const int32_t annee : {a, 0})
    if (!existant && FListe.count({code, annee, m, j}) > 0) existant = TCle{code, annee, m, j};
  if (existant &&
      KelMessageDlg::Afficher(Format("Vous êtes sur le point de mettre à jour \"%s\" en date du %s\r\nConfirmez-vous l'opération ?",
                                     Libelle, DateToStr(DateJour)),
                              mtWarning, mbYesNo) != mrYes)
    return false;
  // Year 0 in the key is what marks a day as repeated each year.
  const int32_t annee = Repete ? 0 : a;
  // The table: the row of that dated day, else of that day every year, else a new one.
  const KELValSQL& sql = KELValSQLJet::Instance();
  // The base is searched apart from the list, which may date from an earlier reading. The "not
  // found" mark is -1 because 0 is a valid year here.
  int32_t anneeTable = -1;
  for (const int32_t y : {a, 0})
    if (anneeTable < 0 &&
        KELBdd::CompterNbEnregRequete(source.Alias, Format("SELECT JF_JOUR FROM JOUR_FERIE WHERE JF_ANNEE = %d AND JF_MOIS = %d AND "
                                                           "JF_JOUR = %d",
                                                           y, m, j)) > 0)
      anneeTable = y;
  const std::string actif = code == 'S' ? std::string() : ", JF_ACTIF = " + sql.Booleen(Actif);
  // The year itself may change: a row of 14 July 2024 validated as repeated is found with 2024 and
  // rewritten with 0.
  if (anneeTable >= 0)
    KELBdd::ExecuterSQL(source.Alias, Format("UPDATE JOUR_FERIE SET JF_ANNEE = %d, JF_LIBELLE = %s%s WHERE JF_ANNEE = %d AND JF_MOIS = %d "
                                             "AND JF_JOUR = %d",
                                             annee, sql.Texte(Libelle), actif, anneeTable, m, j));
  else
    KELBdd::ExecuterSQL(source.Alias, Format("INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_LIBELLE%s) VALUES (%d, %d, %d, %s%s)",
                                             code == 'S' ? "" : ", JF_ACTIF", annee, m, j, sql.Texte(Libelle),
                                             code == 'S' ? "" : ", " + sql.Booleen(Actif)));
  // The year is part of the key, so the old entry must be removed, or a day made yearly would be
  // listed twice.
  if (existant) FListe.erase(*existant);
  const TCle cle{code, annee, m, j};
  FListe[cle] = TJour{Libelle, code == 'S' || Actif};
  // Set before the callback, since JourEnCours describes the current day.
  FCourant = cle;
  if (ApresValidation) ApresValidation(JourEnCours());
  return true;
}

// False means only that no day was selected; true comes back after a deletion and also when the
// user declines it.
bool TGestJourFerie::SupprimerJour() {
  const char code = CodeVue("Impossible de supprimer un jour férié en dehors d'une vue");
  if (!FCourant) {
    KelMessageDlg::Afficher("Aucun jour férié de sélectionné pour suppression", mtError, mbOKSeul);
    return false;
  }
  if (KelMessageDlg::Afficher(Format("Vous êtes sur le point de supprimer le jour férié \"%s\" en date du %s\r\nConfirmez-vous "
                                     "l'opération ?",
                                     Libelle(), DateJourTexte()),
                              mtWarning, mbYesNo) != mrYes)
    return true;
  // Copied, because the key is still needed for the search and the callback once the entry is
  // erased and FCourant moved.
  const auto [source, annee, mois, jour] = *FCourant;
  const char* alias = Sources[FVue - vjfStandard].Alias;
  const std::string ou = Format(" FROM JOUR_FERIE WHERE JF_ANNEE = %d AND JF_MOIS = %d AND JF_JOUR = %d", annee, mois, jour);
  if (KELBdd::CompterNbEnregRequete(alias, "SELECT JF_JOUR" + ou) == 0) throw EGestJourFerie("Jour férié à supprimer introuvable en base !");
  KELBdd::ExecuterSQL(alias, "DELETE" + ou);
  FListe.erase(*FCourant);
  // The day after the deleted one becomes current; after the last there is none.
  FCourant = Chercher(TCle{code, annee, mois, jour});
  if (ApresSuppression) ApresSuppression(annee, mois, jour);
  return true;
}

}  // namespace kel
