// The tax on the market value of buildings (see TVVI.h).
#include "yearend/tvvi/TVVI.h"

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Keeps the yearly data of the tax in the revision base and prepares its accounting entry. A
// provision row holds the total, the months and the choice for a year; a declaration row holds the
// generation date and the commitment; the cells tell whether the year was generated.
// GenererEcritureTVVIAuto chains the accounting side: the years from AnneesProvisionTVVI, their
// rows from ChargerProvisionTVVI, then PreparerEcritureTVVI. Clearing a declaration also removes
// the year's provision, which ReporterTotalTaxeTVVI can create again from the total cell.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_REVISION", Sql); }
bool Existe(const std::string& Sql) { return KELBdd::CompterNbEnregRequete("DB_D_REVISION", Sql) > 0; }
// A text shorter than the prefix compares as different, so no length test is needed.
bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }
int Annee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
bool PremierJanvier(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m == 1 && j == 1;
}
bool TrenteEtUnDecembre(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m == 12 && j == 31;
}
std::string CodeCellule(int Annee, const char* Suffixe) { return Format("%d%s", Annee, Suffixe); }
std::string FiltreCellule(int Annee, const char* Suffixe) { return "(TVVI_CODE = " + Jet().Texte(CodeCellule(Annee, Suffixe)) + ")"; }
std::string FiltreProvision(int Annee) { return Format("(TVVI_PROV_ANNEE = %d)", Annee); }
std::string FiltreDeclaration(int Annee) { return Format("(TVVI_DECL_ANNEE = %d)", Annee); }

}  // namespace

// Offers the revision year and the next one, plus the years around the exercise; any below
// PremiereAnneeTVVI is dropped. An exercise from 1 July 2023 to 30 June 2024 revised in June 2024
// gives 2022 to 2025; the calendar year 2024 revised in December gives 2023 to 2025, both provided
// the first year allowed is not later.
TAnneesDeclarationTVVI AnneesDeclarationTVVI(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  const int debut = Annee(DebutEx), fin = Annee(FinEx), rev = Annee(Revision);
  TAnneesDeclarationTVVI r;
  const auto ajouter = [&r](int A) {
    if (A >= PremiereAnneeTVVI) r.Annees.push_back(A);
  };
  ajouter(rev);
  ajouter(rev + 1);
  // Covers the years strictly inside a long exercise: from 2022 to 2024 it adds 2023, unless that
  // is one of the two already added.
  for (int a = debut + 1; a < fin; ++a)
    if (a != rev && a != rev + 1) ajouter(a);
  if (!PremierJanvier(DebutEx)) {
    if (fin < rev) ajouter(fin);
    if (debut < rev) ajouter(debut);
    ajouter(debut - 1);
  } else {
    ajouter(rev - 1);
  }
  // A list offers each year once.
  std::sort(r.Annees.begin(), r.Annees.end());
  // Removing duplicates works on neighbours, hence the sort just before.
  r.Annees.erase(std::unique(r.Annees.begin(), r.Annees.end()), r.Annees.end());
  // The revision year is preselected if it passed the lower bound; otherwise Selection keeps its
  // default.
  if (std::find(r.Annees.begin(), r.Annees.end(), rev) != r.Annees.end()) r.Selection = rev;
  return r;
}

// Two cases, by whether the revision falls after the end of the exercise. An exercise ended 30
// June 2024 and revised in February 2025 gives 2024 and 2025; one ended 31 December 2024 and
// revised then gives 2025 alone. Within the exercise, the years run from its start to the earlier
// of its end and the revision.
std::vector<int> AnneesProvisionTVVI(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  const int debut = Annee(DebutEx), fin = Annee(FinEx), rev = Annee(Revision);
  if (Revision > FinEx) {
    if (!TrenteEtUnDecembre(FinEx) && rev > fin && rev - 1 >= PremiereAnneeTVVI) return {rev - 1, rev};
    return {rev};
  }
  std::vector<int> annees;
  // At most three years are returned, the earliest ones, none below PremiereAnneeTVVI.
  for (int a = std::max(debut, PremiereAnneeTVVI); a <= fin && a <= rev && annees.size() < 3; ++a) annees.push_back(a);
  return annees;
}

// The twelfth is fixed first, then multiplied on the raw amount and rounded to a whole number:
// 1000 over 7 months is 83.3333 times 7, 583.3331, so 583. Multiplying before dividing could
// change results that fall close to a half.
Currency ProrataProvisionTVVI(Currency Total, int Mois) {
  // The twelfth is kept to the currency's four decimals, as the box computes it.
  const Currency douzieme = Currency::DepuisDouble(Total.EnDouble() / 12);
  return Currency::DepuisEntier(KELFormater::Arrondi(Currency::DepuisBrut(douzieme.Brut() * Mois)));
}

// A year without a row gets MoisAffiche as its months and keeps the default total and choice. With
// a row, MoisAffiche is ignored and null months read as 0.
TProvisionTVVI ChargerProvisionTVVI(int Annee, int MoisAffiche) {
  TProvisionTVVI p;
  p.Annee = Annee;
  p.Mois = MoisAffiche;
  std::unique_ptr<TKELQuery> q = Requete("SELECT * FROM TVVI_PROVISION WHERE " + FiltreProvision(Annee));
  if (q->Eof()) return p;
  p.Total = q->FieldByName("TVVI_PROV_TOTAL_TAXE").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("TVVI_PROV_TOTAL_TAXE").AsFloat());
  const int choix = q->FieldByName("TVVI_PROV_CHOIX").IsNull() ? 0 : q->FieldByName("TVVI_PROV_CHOIX").AsInteger();
  // A null choice was read as 0 just above; a stored value other than 0 or 1 becomes -1, which
  // PreparerEcritureTVVI skips.
  p.Choix = choix == 0 || choix == 1 ? choix : -1;
  p.Mois = q->FieldByName("TVVI_PROV_NB_MOIS").IsNull() ? 0 : q->FieldByName("TVVI_PROV_NB_MOIS").AsInteger();
  return p;
}

// A zero total writes nothing, so an existing row stays as it is.
void EnregistrerProvisionTVVI(const TProvisionTVVI& P) {
  if (P.Total == Currency()) return;
  const std::string total = KELValSQL::Monnaie(P.Total);
  if (Existe("SELECT TVVI_PROV_ANNEE FROM TVVI_PROVISION WHERE " + FiltreProvision(P.Annee))) {
    std::string sql = Format("UPDATE TVVI_PROVISION SET TVVI_PROV_TOTAL_TAXE = %s, TVVI_PROV_NB_MOIS = %d", total.c_str(), P.Mois);
    // When no choice is made, an update leaves the stored one in place, whereas a new row stores
    // -1.
    if (P.Choix == 0 || P.Choix == 1) sql += Format(", TVVI_PROV_CHOIX = %d", P.Choix);
    Revision(sql + " WHERE " + FiltreProvision(P.Annee));
  } else {
    Revision(Format("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE, TVVI_PROV_NB_MOIS, TVVI_PROV_CHOIX) VALUES (%d, %s, %d, %d)",
                    P.Annee, total.c_str(), P.Mois, P.Choix == 0 || P.Choix == 1 ? P.Choix : -1));
  }
}

// The "_TVVI_ANNEE" cell is the mark of a generated year. The declaration row cannot serve for
// this, since EnregistrerEngagementTVVI may create it without any generation.
bool DeclarationGenereeTVVI(int Annee) { return Existe("SELECT TVVI_CODE FROM TVVI_CERFA WHERE " + FiltreCellule(Annee, "_TVVI_ANNEE")); }

// No row and a null value both read as no commitment.
bool EngagementTVVI(int Annee) {
  std::unique_ptr<TKELQuery> q = Requete("SELECT TVVI_DECL_ENGAGEMENT FROM TVVI_DECLARATION WHERE " + FiltreDeclaration(Annee));
  return !q->Eof() && !q->FieldByName("TVVI_DECL_ENGAGEMENT").IsNull() && q->FieldByName("TVVI_DECL_ENGAGEMENT").AsBoolean();
}

void EnregistrerEngagementTVVI(int Annee, bool Engagement) {
  if (Existe("SELECT TVVI_DECL_ANNEE FROM TVVI_DECLARATION WHERE " + FiltreDeclaration(Annee))) {
    // The update is skipped when the value read is already the one asked for; a null therefore
    // stays null when false is asked.
    if (EngagementTVVI(Annee) != Engagement)
      Revision("UPDATE TVVI_DECLARATION SET TVVI_DECL_ENGAGEMENT = " + Jet().Booleen(Engagement) + " WHERE " + FiltreDeclaration(Annee));
  } else {
    Revision(Format("INSERT INTO TVVI_DECLARATION (TVVI_DECL_ANNEE, TVVI_DECL_ENGAGEMENT) VALUES (%d, %s)", Annee, Jet().Booleen(Engagement).c_str()));
  }
}

// Three results: dashes when the year has no generated cells, "" when it has them but no date is
// stored, otherwise the date as text.
std::string DateGenerationTVVI(int Annee) {
  if (!DeclarationGenereeTVVI(Annee)) return "--/--/----";
  std::unique_ptr<TKELQuery> q = Requete("SELECT TVVI_DECL_DATE_GENEREE FROM TVVI_DECLARATION WHERE " + FiltreDeclaration(Annee));
  if (q->Eof() || q->FieldByName("TVVI_DECL_DATE_GENEREE").IsNull()) return "";
  return DateToStr(q->FieldByName("TVVI_DECL_DATE_GENEREE").AsDateTime());
}

// Codes are collected first and deleted afterwards, once the reading query is released. With the
// commitment all goes but the "_ID" cells; without it the lines of the three sections go, while
// year cells such as "2024_IMTOT" stay, having "_" right after the year.
void EffacerDeclarationTVVI(int Annee, bool Engagement) {
  // The codes are compared here, not by LIKE, whose "_" would match any character.
  const std::string an = Format("%d", Annee);
  std::vector<std::string> codes;
  {
    std::unique_ptr<TKELQuery> q = Requete("SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_CODE LIKE " + Jet().Texte(an + "%"));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("TVVI_CODE").AsString();
      if (!Commence(code, an)) continue;
      const bool efface = Engagement ? !Commence(code, an + "_ID")
                                     : Commence(code, an + "EJ") || Commence(code, an + "IM") || Commence(code, an + "TR");
      if (efface) codes.push_back(code);
    }
  }
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // Deleted 200 at a time to bound the length of a statement: 450 codes make lists of 200, 200 and
  // 50. Without codes the loop does not run, so no empty IN list is sent.
  for (size_t i = 0; i < codes.size(); i += 200) {
    std::string liste;
    for (size_t j = i; j < std::min(codes.size(), i + 200); ++j) liste += (liste.empty() ? "" : ", ") + Jet().Texte(codes[j]);
    Revision("DELETE FROM TVVI_CERFA WHERE TVVI_CODE IN (" + liste + ")");
  }
  // The provision goes in both modes, with its months and choice.
  Revision("DELETE FROM TVVI_PROVISION WHERE " + FiltreProvision(Annee));
  bloc.Terminer();
}

// The date is 15 May of the declaration year, not the current day. The row is made sure of first,
// so the call at the end finds it and has just the commitment to set.
void MarquerGenerationTVVI(int Annee, bool Engagement) {
  const std::string date = Jet().LaDate(EncodeDate(Annee, 5, 15));
  if (Existe("SELECT TVVI_DECL_ANNEE FROM TVVI_DECLARATION WHERE " + FiltreDeclaration(Annee)))
    Revision("UPDATE TVVI_DECLARATION SET TVVI_DECL_DATE_GENEREE = " + date + " WHERE " + FiltreDeclaration(Annee));
  else
    Revision(Format("INSERT INTO TVVI_DECLARATION (TVVI_DECL_ANNEE, TVVI_DECL_DATE_GENEREE) VALUES (%d, %s)", Annee, date.c_str()));
  EnregistrerEngagementTVVI(Annee, Engagement);
}

// Copies the declaration's total to the year's provision. A missing, null or zero total leaves the
// provision as it was, and an update touches the total alone, keeping the months and choice.
void ReporterTotalTaxeTVVI(int Annee) {
  std::unique_ptr<TKELQuery> q = Requete("SELECT TVVI_VALEUR FROM TVVI_CERFA WHERE " + FiltreCellule(Annee, "_TOTAL_TAXE"));
  if (q->Eof() || q->FieldByName("TVVI_VALEUR").IsNull()) return;
  const Currency total = Currency::DepuisDouble(q->FieldByName("TVVI_VALEUR").AsFloat());
  if (total == Currency()) return;
  if (Existe("SELECT TVVI_PROV_ANNEE FROM TVVI_PROVISION WHERE " + FiltreProvision(Annee)))
    Revision("UPDATE TVVI_PROVISION SET TVVI_PROV_TOTAL_TAXE = " + KELValSQL::Monnaie(total) + " WHERE " + FiltreProvision(Annee));
  else
    Revision(Format("INSERT INTO TVVI_PROVISION (TVVI_PROV_ANNEE, TVVI_PROV_TOTAL_TAXE) VALUES (%d, %s)", Annee, KELValSQL::Monnaie(total).c_str()));
}

std::vector<std::string> PreparerEcritureTVVI(TGenererEcritureAssistant& Gen, const std::vector<TProvisionTVVI>& Provisions) {
  const TFiltreCabinet plan{"TVVI_UTIL_NPC", DossierSousNPC(), true};
  const std::string charge = LireValeurDossierCompte("TVVI_PARAM", "TVVI_PARAM_CHARGE", nullptr, plan);
  const std::string aPayer = LireValeurDossierCompte("TVVI_PARAM", "TVVI_PARAM_APAYER", nullptr, plan);
  const std::string avance = LireValeurDossierCompte("TVVI_PARAM", "TVVI_PARAM_CONST_AVANCE", nullptr, plan);
  // Missing accounts are gathered so that all of them can be reported together. All three are
  // required even if the provisions would use two, and Gen is not touched until these checks have
  // passed.
  std::vector<std::string> refus;
  if (charge.empty()) refus.push_back("Le compte de charge n'est pas renseigné !");
  if (aPayer.empty()) refus.push_back("Le compte de charge à payer n'est pas renseigné !");
  if (avance.empty()) refus.push_back("Le compte de charge constaté d'avance n'est pas renseigné !");
  if (!refus.empty()) return refus;
  // A year counts if its prorata is not zero and its choice is 0 or 1. An empty list of provisions
  // ends in the same refusal as one where no year qualifies.
  const auto aComptabiliser = [](const TProvisionTVVI& P) { return P.Prorata() != Currency() && (P.Choix == 0 || P.Choix == 1); };
  if (std::none_of(Provisions.begin(), Provisions.end(), aComptabiliser)) return {"Il n'y a pas d'écriture à générer !"};

  int an = 0, mois = 0, jour = 0;
  DecodeDate(DatePassageRevision(), an, mois, jour);
  Gen.MultiEcriture = false;
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrTVVI);
  for (const TProvisionTVVI& p : Provisions) {
    if (!aComptabiliser(p)) continue;
    const Currency m = p.Prorata();
    // Choice 0 is a charge still to pay: the charge account is debited and the payable account
    // credited. Choice 1 is a charge paid in advance: the prepaid account is debited and the
    // charge account credited. Both lines of a pair use the same amount, so each year balances: a
    // prorata of 583 gives 583 on either side.
    if (p.Choix == 0) {
      const std::string libelle = Format("TVVI %d à payer ", p.Annee);
      Gen.AjouterLigne(jour, "", libelle, m, Currency(), charge, "", 0, "", "", -1);
      Gen.AjouterLigne(jour, "", libelle, Currency(), m, aPayer, taoChargeAPayer, coTVVI, m, false, 0, 0, "", 0, "", false, "");
    } else {
      const std::string libelle = Format("TVVI %d constatée d'avance ", p.Annee);
      Gen.AjouterLigne(jour, "", libelle, m, Currency(), avance, taoChargeConstateAvance, coTVVI, m, false, 0, 0, "", 0, "", false, "");
      Gen.AjouterLigne(jour, "", libelle, Currency(), m, charge, "", 0, "", "", -1);
    }
  }
  Gen.SousTitre = "TVVI charge";
  // Searches by the reference given to InitEcriture above; the two must stay the same for an
  // earlier TVVI entry to be found.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrTVVI, true);
  Gen.SetFctCode("RTVV");
  Gen.SetCodeORI(coTVVI);
  Gen.SetTitreRapprochement("Rapprochement TVVI");
  return {};
}

// A year without a stored provision is loaded with 12 months. The generator is called even after a
// refusal, with false and the last message; the test on refus also avoids reading the end of an
// empty list.
std::unique_ptr<TORIGenRetour> GenererEcritureTVVIAuto(bool SaisieAnaAuto) {
  std::vector<TProvisionTVVI> provisions;
  for (int a : AnneesProvisionTVVI(DebutExercice(), FinExercice(), DateRevision())) provisions.push_back(ChargerProvisionTVVI(a, 12));
  TGenererEcritureAssistant gen;
  const std::vector<std::string> refus = PreparerEcritureTVVI(gen, provisions);
  return gen.GenererAutoOuMessage(refus.empty(), SaisieAnaAuto, refus.empty() ? std::string() : refus.back());
}

}  // namespace kel
