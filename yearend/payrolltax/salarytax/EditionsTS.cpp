// The salary-tax lists (see EditionsTS.h).
#include "yearend/payrolltax/salarytax/EditionsTS.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELListes.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"

namespace kel {

namespace {

// Turns the salary-tax tables into in-memory rows for two lists and checks the ranges asked for
// them; nothing is written and no state survives a call. LireSignaletiqueTS nests three queries:
// the establishments, then the establishment-years of each, then their employees. LireBasesTS
// instead reads one flat join and accumulates it in a map. Both read text columns through TexteEd,
// which turns NULL into an empty string, and both pass the sector to NomSecteurEditionTS as a
// number, -1 standing for a missing or unreadable one.
std::string TexteEd(TKELQuery& Q, const char* Colonne) { return Q.FieldByName(Colonne).IsNull() ? std::string() : Q.FieldByName(Colonne).AsString(); }

// The columns carry their table's name, so a statement using this expression must have TS_SALARIE
// in its FROM clause; both callers alias the result NOM_PRENOM and trim it when reading.
std::string NomPrenomSQL() { return ConstruireConcatSQL({"TS_SALARIE.TSS_SAL_NOM", " ", "TS_SALARIE.TSS_SAL_PRENOM"}); }

}  // namespace

std::string NomSecteurEditionTS(int32_t Secteur) {
  switch (Secteur) {
    case 0: return "SECTEUR 1";
    case 1: return "SECTEUR 2";
    case 2: return "SECTEUR 3";
    case 3: return "SECTEUR P.C.";
    default: return "NON-AFFECTE";
  }
}

// Both bounds are inclusive and bound exactly as given: an empty end is not widened here to mean
// "no limit".
std::vector<TAffectationEditionTS> LireSignaletiqueTS(int32_t Annee, const std::string& EtabDeb, const std::string& EtabFin) {
  std::vector<TAffectationEditionTS> lignes;
  std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT TSE_ETA_CODE, TSE_ETA_LIB, TSE_ETA_TAUX_SPECIF FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE >= :DEB AND TSE_ETA_CODE <= :FIN ORDER BY "
      "TSE_ETA_CODE",
      false);
  e->ParamByName("DEB").SetAsString(EtabDeb);
  e->ParamByName("FIN").SetAsString(EtabFin);
  e->Open();
  for (e->First(); !e->Eof(); e->Next()) {
    TAffectationEditionTS base;
    base.Etablissement = TexteEd(*e, "TSE_ETA_CODE");
    base.Denomination = TexteEd(*e, "TSE_ETA_LIB");
    // A NULL rate and a rate of 0 end up alike: both leave Taux empty, so the list shows no
    // figure.
    const Currency taux = e->FieldByName("TSE_ETA_TAUX_SPECIF").IsNull() ? Currency() : Currency::DepuisDouble(e->FieldByName("TSE_ETA_TAUX_SPECIF").AsFloat());
    base.Taux = taux == Currency() ? std::string() : CurrToStr(taux);
    // Its establishment-years: of the year; none at all lists it alone.
    std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TTE_CODE, TTE_ANNEE, TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1, TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = :ETA ORDER BY TTE_CODE",
        false);
    a->ParamByName("ETA").SetAsString(base.Etablissement);
    a->Open();
    // The query has no year condition, so Eof here means no establishment-year at all. An
    // establishment assigned only in 2022 gets neither this line nor one from the loop below when
    // 2023 is listed.
    if (a->Eof()) {
      TAffectationEditionTS l = base;
      l.Affectation = "NON_AFFECTE";
      l.NomSecteur = NomSecteurEditionTS(-1);
      lignes.push_back(l);
      continue;
    }
    for (a->First(); !a->Eof(); a->Next()) {
      // The year is filtered here rather than in the SQL, which would make "not assigned this
      // year" look like "never assigned" to the test above.
      if (a->FieldByName("TTE_ANNEE").IsNull() || a->FieldByName("TTE_ANNEE").AsInteger() != Annee) continue;
      TAffectationEditionTS l = base;
      l.Affectation = TexteEd(*a, "TSE_ETA_CODE");
      l.Annee = Annee;
      int32_t secteur = -1;
      if (!TryStrToInt(Trim(TexteEd(*a, "TTE_SECTEUR")), secteur)) secteur = -1;
      l.NomSecteur = NomSecteurEditionTS(secteur);
      l.CA = ts::MontantTexte(TexteEd(*a, "TTE_CA_NM1"));
      l.CANonAssujetti = ts::MontantTexte(TexteEd(*a, "TTE_CA_NON_ASSUJETTI_NM1"));
      // An employee has a row for each month worked under the same TTE_CODE; DISTINCT brings them
      // down to one line per employee.
      std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
          "DB_D_REVISION",
          "SELECT DISTINCT TS_SALARIE.TSS_SAL_CODE, " + NomPrenomSQL() +
              " AS NOM_PRENOM, TS_SALARIE.TSS_SAL_SS FROM TS_TAXE_SALARIE INNER JOIN TS_SALARIE ON TS_TAXE_SALARIE.TSS_SAL_CODE = "
              "TS_SALARIE.TSS_SAL_CODE WHERE TS_TAXE_SALARIE.TTE_CODE = :TTE ORDER BY TS_SALARIE.TSS_SAL_CODE",
          false);
      s->ParamByName("TTE").SetAsString(TexteEd(*a, "TTE_CODE"));
      s->Open();
      for (s->First(); !s->Eof(); s->Next())
        l.Salaries.push_back({TexteEd(*s, "TSS_SAL_CODE"), Trim(TexteEd(*s, "NOM_PRENOM")), TexteEd(*s, "TSS_SAL_SS")});
      lignes.push_back(l);
    }
  }
  return lignes;
}

// The inner joins keep only employees with at least one salary row in the year; the others do not
// appear.
std::vector<TBaseEditionTS> LireBasesTS(int32_t Annee, const std::string& EtabDeb, const std::string& EtabFin, const std::string& SalDeb,
                                        const std::string& SalFin) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      "SELECT TS_ETABLISSEMENT.TSE_ETA_CODE, TS_ETABLISSEMENT.TSE_ETA_LIB, TTE_SECTEUR, TS_SALARIE.TSS_SAL_CODE, " + NomPrenomSQL() +
          " AS NOM_PRENOM, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, TTS_HIST_SAL_FRAIS_PROF FROM ((TS_ETABLISSEMENT INNER JOIN TS_TAXE_ETABLISSEMENT "
          "ON TS_ETABLISSEMENT.TSE_ETA_CODE = TS_TAXE_ETABLISSEMENT.TSE_ETA_CODE) INNER JOIN TS_TAXE_SALARIE ON TS_TAXE_ETABLISSEMENT.TTE_CODE = "
          "TS_TAXE_SALARIE.TTE_CODE) INNER JOIN TS_SALARIE ON TS_TAXE_SALARIE.TSS_SAL_CODE = TS_SALARIE.TSS_SAL_CODE WHERE TTE_ANNEE = :ANNEE AND "
          "TS_ETABLISSEMENT.TSE_ETA_CODE >= :ETADEB AND TS_ETABLISSEMENT.TSE_ETA_CODE <= :ETAFIN AND TS_SALARIE.TSS_SAL_CODE >= :SALDEB AND "
          "TS_SALARIE.TSS_SAL_CODE <= :SALFIN",
      false);
  q->ParamByName("ANNEE").SetAsInteger(Annee);
  q->ParamByName("ETADEB").SetAsString(EtabDeb);
  q->ParamByName("ETAFIN").SetAsString(EtabFin);
  q->ParamByName("SALDEB").SetAsString(SalDeb);
  q->ParamByName("SALFIN").SetAsString(SalFin);
  q->Open();
  // Summed here: the amounts are text columns.
  std::map<std::tuple<std::string, int32_t, std::string, std::string>, TBaseEditionTS> bases;
  for (q->First(); !q->Eof(); q->Next()) {
    int32_t secteur = -1;
    if (!TryStrToInt(Trim(TexteEd(*q, "TTE_SECTEUR")), secteur)) secteur = -1;
    const std::string nom = Trim(TexteEd(*q, "NOM_PRENOM"));
    // The key does both the grouping and the sorting. The sector is compared as a number, so -1
    // comes before sector 0, and the employee code comes last to keep two people of the same name
    // apart.
    TBaseEditionTS& b = bases[{TexteEd(*q, "TSE_ETA_CODE"), secteur, nom, TexteEd(*q, "TSS_SAL_CODE")}];
    b.Etablissement = TexteEd(*q, "TSE_ETA_CODE");
    b.Denomination = TexteEd(*q, "TSE_ETA_LIB");
    b.NomSecteur = NomSecteurEditionTS(secteur);
    b.CodeSalarie = TexteEd(*q, "TSS_SAL_CODE");
    b.NomPrenom = nom;
    const int32_t m = q->FieldByName("TTS_HIST_SAL_MOIS").IsNull() ? 0 : q->FieldByName("TTS_HIST_SAL_MOIS").AsInteger();
    // A NULL month was read as 0 and is skipped with the other values outside 1 to 12. The map
    // entry already exists by then, so the employee is still listed, with zeros if no other row
    // counts.
    if (m < 1 || m > 12) continue;
    // March (3) goes to index 2. Several rows for the same month add up instead of replacing each
    // other.
    b.Salaires[m - 1] += ts::MontantTexte(TexteEd(*q, "TTS_HIST_SAL_SALAIRE"));
    b.FraisProf[m - 1] += ts::MontantTexte(TexteEd(*q, "TTS_HIST_SAL_FRAIS_PROF"));
  }
  std::vector<TBaseEditionTS> lignes;
  for (auto& [cle, b] : bases) lignes.push_back(b);
  return lignes;
}

std::string ControlerBornesEditionTS(const std::string& EtabDeb, const std::string& EtabFin, const std::string& SalDeb, const std::string& SalFin,
                                     bool AvecSalaries) {
  std::string erreurs;
  // Codes are compared as text, as they are sorted: "0009" precedes "0010", but "9" comes after
  // "10". An empty bound skips its test, and both messages can be returned together.
  if (!EtabDeb.empty() && !EtabFin.empty() && EtabDeb > EtabFin) erreurs += "L'établissement de début doit précéder l'établissement de fin !\r\n";
  if (AvecSalaries && !SalDeb.empty() && !SalFin.empty() && SalDeb > SalFin) erreurs += "Le salarié de début doit précéder le salarié de fin !\r\n";
  return erreurs.empty() ? erreurs : "Veuillez vérifier votre saisie :\r\n" + erreurs;
}

}  // namespace kel
