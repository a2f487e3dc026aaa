/*
 * Turns the rows of TMP_TVTS into the printed lines of the passenger-vehicle and axle tax
 * statements, and the vehicle register into its grouped lists. Both statements go through
 * LignesEditionCalcul, where the Essieu flag chooses the query, the category key and the sub-total
 * rule. It walks the rows forward and finds the breaks by comparing them, so it depends on the
 * ORDER BY in LireLignesEdition. LignesListeTVTS works in the same manner on a list it sorts in
 * memory. The lines come back in print order, each carrying a type that says which of its fields
 * are filled.
 */
#include "yearend/vehicletaxes/EditionTVTS.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"

namespace kel {

using namespace tvts;

namespace {

// One row of TMP_TVTS with its NULLs already replaced: dates and numbers become 0, flags false and
// texts empty. The later steps can therefore compare fields without a null test.
struct TLigneTmpEdition {
  TDateTime Deb = 0, Fin = 0;
  bool Com = false, Sal = false, WLTP = false, Bi = false, Suspension = false, Rail = false;
  std::string Immat, Marque, Org, Genre, Essieux;
  int32_t CV = 0, CO2 = 0, NbJour = 0, NbJourCO2 = 0, Kms = 0;
  double Poids = 0;
  Currency TarifJourCO2, TarifAirTotal, MontantTotal;
};

bool BooleenEd(const TField& F) { return !F.IsNull() && F.AsBoolean(); }
int32_t EntierEd(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }
TDateTime DateEd(const TField& F) { return F.IsNull() ? 0 : F.AsDateTime(); }
std::string TexteEd(const TField& F) { return F.IsNull() ? std::string() : F.AsString(); }
Currency MontantEd(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// The passenger rows not exempt, or the goods rows (exempt ones included) but an employee's up to 15 000 km.
std::vector<TLigneTmpEdition> LireLignesEdition(bool Essieu) {
  std::vector<TLigneTmpEdition> r;
  // AND binds tighter than OR, so the goods condition reads: a company row, or an employee row
  // above 15000 km; exactly 15000 is left out. Both queries sort by the period's dates and then by
  // the columns MemeCategorie compares, which puts the rows of one category with the same dates
  // side by side. LignesEditionCalcul needs this, as it closes a category at the first row that
  // differs.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Essieu ? "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_MARCHANDISE = " + LitBool(true) + " AND (TMP_TVTS_SAL = " + LitBool(false) +
                   " OR TMP_TVTS_SAL = " + LitBool(true) +
                   " AND TMP_TVTS_KMS > 15000) ORDER BY TMP_TVTS_DATE_DEB_EDITION, TMP_TVTS_DATE_FIN_EDITION, TMP_TVTS_GENRE, "
                   "TMP_TVTS_SAL, TMP_TVTS_ORG"
             : "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_MARCHANDISE = " + LitBool(false) + " AND TMP_TVTS_EXONERE = " +
                   LitBool(false) +
                   " ORDER BY TMP_TVTS_DATE_DEB_EDITION, TMP_TVTS_DATE_FIN_EDITION, TMP_TVTS_WLTP ASC, TMP_TVTS_COM, "
                   "TMP_TVTS_SAL, TMP_TVTS_IMMAT, TMP_TVTS_ORG");
  for (; !q->Eof(); q->Next()) {
    TLigneTmpEdition l;
    l.Deb = DateEd(q->FieldByName("TMP_TVTS_DATE_DEB_EDITION"));
    l.Fin = DateEd(q->FieldByName("TMP_TVTS_DATE_FIN_EDITION"));
    l.Com = BooleenEd(q->FieldByName("TMP_TVTS_COM"));
    l.Sal = BooleenEd(q->FieldByName("TMP_TVTS_SAL"));
    l.WLTP = BooleenEd(q->FieldByName("TMP_TVTS_WLTP"));
    l.Bi = BooleenEd(q->FieldByName("TMP_TVTS_BI"));
    l.Immat = TexteEd(q->FieldByName("TMP_TVTS_IMMAT"));
    l.Marque = TexteEd(q->FieldByName("TMP_TVTS_MARQUE"));
    l.Org = TexteEd(q->FieldByName("TMP_TVTS_ORG"));
    l.CV = EntierEd(q->FieldByName("TMP_TVTS_CV"));
    l.CO2 = EntierEd(q->FieldByName("TMP_TVTS_CO2"));
    l.NbJour = EntierEd(q->FieldByName("TMP_TVTS_NB_JOUR"));
    l.NbJourCO2 = EntierEd(q->FieldByName("TMP_TVTS_NB_JOUR_CO2"));
    l.TarifJourCO2 = MontantEd(q->FieldByName("TMP_TVTS_TARIF_JOUR_CO2"));
    l.TarifAirTotal = MontantEd(q->FieldByName("TMP_TVTS_TARIF_AIR_TOTAL"));
    l.MontantTotal = MontantEd(q->FieldByName("TMP_TVTS_MONTANT_TOTAL"));
    l.Genre = TexteEd(q->FieldByName("TMP_TVTS_GENRE"));
    l.Essieux = TexteEd(q->FieldByName("TMP_TVTS_ESSIEUX"));
    l.Kms = EntierEd(q->FieldByName("TMP_TVTS_KMS"));
    l.Poids = q->FieldByName("TMP_TVTS_POIDS").IsNull() ? 0 : q->FieldByName("TMP_TVTS_POIDS").AsFloat();
    l.Suspension = BooleenEd(q->FieldByName("TMP_TVTS_SYS_SUSP_PNEU"));
    l.Rail = BooleenEd(q->FieldByName("TMP_TVTS_RAIL_ROUTE"));
    r.push_back(l);
  }
  return r;
}

std::string LibelleCategorieTourisme(bool Com, bool Sal, bool WLTP) {
  return std::string(Com ? "Réception européenne" : "Réception nationale") + (WLTP ? " WLTP" : "") +
         (Sal ? " - Salarié" : " - Société");
}
std::string LibelleCategorieEssieu(const std::string& Genre, bool Sal) {
  // A kind other than I, II or III is printed as it stands.
  const std::string g = Genre == "I" ? "Véhicule isolé" : Genre == "II" ? "Ensemble articulé" : Genre == "III" ? "Remorque" : Genre;
  return g + (Sal ? " - Salarié" : " - Société");
}
// Rows of the same category: reception, employee flag and WLTP for passenger vehicles; kind and employee flag for
// goods vehicles.
bool MemeCategorie(const TLigneTmpEdition& A, const TLigneTmpEdition& B, bool Essieu) {
  // Dates are not compared here; each caller adds its own condition on them.
  if (Essieu) return A.Genre == B.Genre && A.Sal == B.Sal;
  return A.Com == B.Com && A.Sal == B.Sal && A.WLTP == B.WLTP;
}

// The end printed for a period: the revision date in its own year, otherwise 31 December of the end's year when
// the end comes before it.
TDateTime FinPeriodeImprimee(TDateTime Fin) {
  // With a revision date of 30/06/2024, an end of 31/03/2024 is printed as 30/06/2024 and an end
  // of 30/09/2023 as 31/12/2023.
  const TDateTime revision = DateRevision();
  if (AnneeDe(Fin) == AnneeDe(revision)) return revision;
  const TDateTime decembre = TrenteEtUnDecembre(AnneeDe(Fin));
  return Fin < decembre ? decembre : Fin;
}

}  // namespace

std::string CaracteristiquesTourisme(int32_t CV, int32_t CO2, bool Bi) {
  std::string r = std::to_string(CV) + ".CV";
  if (CO2 != 0) r += "-" + std::to_string(CO2) + ".CO2";
  if (Bi) r += "-Bi";
  return r;
}

std::string CaracteristiquesEssieu(const std::string& Essieux, double Poids, bool Suspension, bool Rail) {
  std::string r = Essieux + "-" + FloatToStr(Poids) + "T";
  if (Suspension) r += "-SP";
  if (Rail) r += "-R";
  return r;
}

std::vector<TLigneEditionTVTS> LignesEditionTVTS(bool Detail, Currency DejaPayer) {
  return LignesEditionCalcul(false, Detail, DejaPayer);
}
std::vector<TLigneEditionTVTS> LignesEditionTsvr(bool Detail, Currency DejaPayer) {
  return LignesEditionCalcul(true, Detail, DejaPayer);
}

// The outer loop handles one period per turn and the inner one a category, both moving the same
// cursor i. For each period soc and sal gather the company's and the employees' amounts from a
// single source: the amount typed by hand, the category totals in summary mode, or the vehicle
// rows in detailed mode. Adding from two of them would count the tax twice.
std::vector<TLigneEditionTVTS> LignesEditionCalcul(bool Essieu, bool Detail, Currency DejaPayer) {
  std::vector<TLigneEditionTVTS> r;
  const std::vector<TLigneTmpEdition> lignes = LireLignesEdition(Essieu);
  if (lignes.empty()) return r;
  const TCalculeTVTS calcule = LireCalculeTVTS();
  const Currency quinzeMille = Currency::DepuisEntier(15000), un = Currency::DepuisEntier(1);
  Currency total;
  size_t i = 0;
  while (i < lignes.size()) {
    // One period: the rows of the same edition start.
    const TDateTime debut = lignes[i].Deb;
    TLigneEditionTVTS periode;
    periode.Type = TTypeLigneEditionTVTS::Periode;
    periode.Libelle = "Période du " + DateToStr(debut);
    // Rows with the same start are sorted by end, so this first row carries the earliest end of
    // the period.
    periode.Au = "au " + DateToStr(Essieu ? lignes[i].Fin : FinPeriodeImprimee(lignes[i].Fin));
    Currency soc, sal;
    for (int k = 0; k < 3; ++k) {
      const std::optional<Currency>& saisie = Essieu ? calcule.EsMod[k] : calcule.Mod[k];
      // The typed amount applies to the period whose start equals Deb[k] exactly. It goes wholly
      // to the company side and sal stays 0, so the allowance computed further down cannot alter
      // it.
      if (debut == calcule.Deb[k] && saisie) {
        periode.MontantSaisi = true;
        periode.Montant = *saisie;
        soc += *saisie;
        break;
      }
    }
    const bool saisi = periode.MontantSaisi;
    r.push_back(periode);
    while (i < lignes.size() && lignes[i].Deb == debut) {
      // premiere stays bound to the category's first row while i moves on; lignes is const, so the
      // reference remains valid.
      const TLigneTmpEdition& premiere = lignes[i];
      // The category's totals over the rows of its window, widened to the calendar years of a rented passenger
      // vehicle.
      TDateTime de = premiere.Deb, a = premiere.Fin;
      if (!Essieu && !Trim(premiere.Org).empty()) {
        // A rental row from 01/04/2023 to 30/06/2023 gives a window from 01/01/2023 to 31/12/2023.
        de = PremierJanvier(AnneeDe(de));
        a = TrenteEtUnDecembre(AnneeDe(a));
      }
      TLigneEditionTVTS categorie;
      categorie.Type = TTypeLigneEditionTVTS::Categorie;
      categorie.Libelle = Essieu ? LibelleCategorieEssieu(premiere.Genre, premiere.Sal)
                                 : LibelleCategorieTourisme(premiere.Com, premiere.Sal, premiere.WLTP);
      categorie.Gras = Detail;
      // In summary mode this line carries the count and the sum. In detailed mode it is only a
      // bold caption: its count and amount stay 0 and the vehicle rows below bring the figures.
      if (!Detail) {
        // The scan covers the whole result and not just the current period, since a widened window
        // can take in rows with another start. A row counts only when both its dates lie within
        // the window.
        for (const TLigneTmpEdition& l : lignes)
          if (l.Deb >= de && l.Fin <= a && MemeCategorie(l, premiere, Essieu)) {
            ++categorie.Nombre;
            categorie.Montant += l.MontantTotal;
          }
        if (!saisi) (premiere.Sal ? sal : soc) += categorie.Montant;
      }
      if (!saisi) r.push_back(categorie);
      // The first row matches itself, so i advances by at least one and the enclosing loops end.
      // Rows that print nothing, in summary mode or under a typed amount, must still be stepped
      // over here.
      for (; i < lignes.size() && lignes[i].Deb == debut && MemeCategorie(lignes[i], premiere, Essieu); ++i) {
        if (!Detail || saisi) continue;
        const TLigneTmpEdition& l = lignes[i];
        TLigneEditionTVTS d;
        d.Type = TTypeLigneEditionTVTS::Detail;
        d.Libelle = l.Immat + "-" + l.Marque;
        if (Essieu) {
          d.Caracteristiques = CaracteristiquesEssieu(l.Essieux, l.Poids, l.Suspension, l.Rail);
          d.Nombre = l.NbJour;
          d.TaxeAir = l.TarifAirTotal;
        } else {
          d.Caracteristiques = CaracteristiquesTourisme(l.CV, l.CO2, l.Bi);
          d.Nombre = l.TarifJourCO2 == Currency() ? 0 : l.NbJourCO2;
          d.TaxeCO2 = l.TarifJourCO2;
          d.JoursAir = l.TarifAirTotal == Currency() ? 0 : l.NbJour;
          d.TaxeAir = l.TarifAirTotal;
        }
        d.Montant = l.MontantTotal;
        (l.Sal ? sal : soc) += l.MontantTotal;
        r.push_back(d);
      }
    }
    TLigneEditionTVTS st;
    st.Type = TTypeLigneEditionTVTS::SousTotaux;
    st.A = soc;
    st.B = sal;
    // The employees' allowance of the passenger-vehicle tax; the axle tax has none (D = A + B).
    if (!Essieu) st.C = sal - quinzeMille < un ? Currency() : sal - quinzeMille;
    // With 2 000 for the company and 18 000 for the employees, C is 3 000 and D 5 000. With 15
    // 000.50 for the employees the excess of 0.50 is under 1, so C is 0 and D stays 2 000.
    st.D = Essieu ? st.A + st.B : st.A + st.C;
    // A typed period prints no sub-totals, yet its amount enters the total here.
    total += st.D;
    if (!saisi) r.push_back(st);
  }
  TLigneEditionTVTS pied;
  pied.Type = TTypeLigneEditionTVTS::Pied;
  pied.A = total;
  const std::optional<Currency>& deja = Essieu ? calcule.EsModDeja : calcule.ModDeja;
  // Presence is tested, not value: a typed 0 also replaces DejaPayer. The remaining amount turns
  // negative when more has been paid than is due.
  pied.B = deja ? *deja : DejaPayer;
  pied.D = pied.A - pied.B;
  r.push_back(pied);
  return r;
}

}  // namespace kel

namespace kel {

std::vector<TLigneListeTVTS> LignesListeTVTS(bool Marchandise, bool Detaillee) {
  std::vector<TLigneListeTVTS> r;
  std::vector<TFicheVehiculeTVTS> vehicules;
  {
    // The register in the list's order: the reception (the kind for goods vehicles), the employee flag, the lessor.
    std::vector<TFicheVehiculeTVTS> tous = VehiculesTVTS(Marchandise);
    std::sort(tous.begin(), tous.end(), [Marchandise](const TFicheVehiculeTVTS& A, const TFicheVehiculeTVTS& B) {
      if (Marchandise && A.Genre != B.Genre) return A.Genre < B.Genre;
      // The reversed comparison puts the European reception first, while the firm's vehicles come
      // before the employees'. Code settles the last ties, because std::sort does not keep the
      // input order of equal elements.
      if (A.Communautaire != B.Communautaire) return A.Communautaire > B.Communautaire;
      if (A.Salarie != B.Salarie) return A.Salarie < B.Salarie;
      if (A.Organisme != B.Organisme) return A.Organisme < B.Organisme;
      return A.Code < B.Code;
    });
    vehicules = std::move(tous);
  }
  const auto groupe1 = [Marchandise](const TFicheVehiculeTVTS& V) -> std::string {
    if (!Marchandise)
      return V.Communautaire ? "Véhicules ayant fait l'objet d'une réception Européenne"
                             : "Véhicules ayant fait l'objet d'une réception nationale";
    if (V.Genre == "I") return "Véhicules à moteur isolé";
    if (V.Genre == "II") return "Ensembles articulés";
    if (V.Genre == "III") return "Remorques";
    return std::string();
  };
  const TFicheVehiculeTVTS* precedent = nullptr;
  for (const TFicheVehiculeTVTS& v : vehicules) {
    // A change at one level forces the levels below it, so a new group repeats its inner captions
    // even when the employee flag or the lessor is unchanged. The short-circuit also covers the
    // first vehicle: precedent is null, change1 is true and the other tests do not read through
    // the pointer.
    const bool change1 = !precedent || (Marchandise ? precedent->Genre != v.Genre : precedent->Communautaire != v.Communautaire);
    const bool change2 = change1 || precedent->Salarie != v.Salarie;
    const bool change4 = change2 || precedent->Organisme != v.Organisme;
    if (change1) r.push_back({TTypeLigneListeTVTS::Reception, groupe1(v), {}, 0});
    if (change2)
      r.push_back({TTypeLigneListeTVTS::Salarie, v.Salarie ? "Véhicules de salariés" : "Véhicules d'entreprise", {}, 0});
    if (change4)
      r.push_back({TTypeLigneListeTVTS::Organisme,
                   Trim(v.Organisme).empty() ? std::string("Véhicules possédés") : "Véhicules loués à l'organisme " + v.Organisme,
                   {},
                   0});
    TLigneListeTVTS l;
    l.Vehicule = v;
    // Looks for the last slot in use, from the fifth down to the second. With Ent[1] and Ent[3]
    // set the result is 4, the empty slot between them included; with none set it stays 1.
    for (int k = 5; k >= 2 && l.NbLignes == 1; --k)
      if (v.Ent[k - 1] != 0) l.NbLignes = k;
    // The detailed list has a fixed height per vehicle, which replaces the count just found.
    if (Detaillee) l.NbLignes = Marchandise ? 6 : 5;
    r.push_back(l);
    precedent = &v;
  }
  return r;
}

}  // namespace kel
