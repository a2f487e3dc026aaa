// The public holidays manager (see OutilsPaie.h).
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

struct TSource {
  char Code;
  const char* Alias;
};
constexpr TSource Sources[] = {{'S', "DB_C_PAIEVR"}, {'P', "DB_C_PAIE"}, {'D', "DB_D_PAIE"}};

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

TGestJourFerie* GestJourFerie() { return Partage().get(); }
void DefinirGestJourFerie(std::unique_ptr<TGestJourFerie> Gestionnaire) { Partage() = std::move(Gestionnaire); }

TGestJourFerie::TGestJourFerie(int32_t AnneeEnCours) {
  if (AnneeEnCours == 0) {
    int32_t mois = 0, jour = 0;
    Decoder(Now(), AnneeEnCours, mois, jour);
  }
  FAnneeEnCours = AnneeEnCours;
  RafraichirListe();
  try {
    AjouterJoursFeriesNationaux();
  } catch (const std::exception&) {
    KELLog::Signaler("TGestJourFerie.AjouterJoursFeriesNationaux : Echec de calcul des jours fériés nationaux");
  }
  // The standard holidays of five years ago and before go.
  KELBdd::ExecuterSQL("DB_C_PAIEVR", Format("DELETE FROM JOUR_FERIE WHERE JF_ANNEE <> 0 AND JF_ANNEE <= %d", FAnneeEnCours - 5));
  std::erase_if(FListe, [this](const auto& j) {
    return std::get<0>(j.first) == 'S' && std::get<1>(j.first) != 0 && std::get<1>(j.first) <= FAnneeEnCours - 5;
  });
}

void TGestJourFerie::AjouterJoursFeriesNationaux() {
  const KELValSQL& sql = KELValSQLJet::Instance();
  for (int32_t annee = FAnneeEnCours - 2; annee <= FAnneeEnCours + 1; ++annee) {
    const std::pair<TDateTime, const char*> mobiles[] = {{ObtenirDateLundiPaques(annee), "Lundi de Pâques"},
                                                         {ObtenirDateLundiPentecote(annee), "Lundi de Pentecôte"},
                                                         {ObtenirDateJeudiAscension(annee), "Jeudi de l'Ascension"}};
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
      FListe[{'S', a, m, j}] = TJour{libelle, true};
    }
  }
}

void TGestJourFerie::RafraichirListe() {
  FListe.clear();
  for (const TSource& s : Sources) {
    if (s.Code == 'D' && !FDossierCharge) continue;
    auto q = KELBdd::CreerRequete(s.Alias, "SELECT * FROM JOUR_FERIE");
    for (; !q->Eof(); q->Next())
      FListe[{s.Code, q->FieldByName("JF_ANNEE").AsInteger(), q->FieldByName("JF_MOIS").AsInteger(),
              q->FieldByName("JF_JOUR").AsInteger()}] =
          TJour{q->FieldByName("JF_LIBELLE").AsString(), s.Code == 'S' || q->FieldByName("JF_ACTIF").AsBoolean()};
  }
}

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

bool TGestJourFerie::EstFerie(TDateTime DateJour, std::string& Libelle, bool EstAlsaceMoselle) const {
  if (!FDossierCharge)
    throw EGestJourFerie("Il faut au préalable charger la liste des jours fériés du dossier pour permettre l'opération de "
                         "contrôle d'un jour férié.");
  int32_t a = 0, m = 0, j = 0;
  Decoder(DateJour, a, m, j);
  if (EstAlsaceMoselle) {
    if (std::floor(DateJour) == ObtenirDateVendrediSaint(a)) {
      Libelle = "Vendredi Saint";
      return true;
    }
    if (m == 12 && j == 26) {
      Libelle = "Lendemain de Noël";
      return true;
    }
  }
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

}  // namespace kel
