// The posting of the fixed-asset transfer (see DataModuleTrfImmo.h): the work table's rows grouped into the main
// entry, the decomposition entries, the statistics as extra-accounting values, through the year-end generator.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "accounting/Analytique.h"
#include "assets/transfer/DataModuleTrfImmo.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"

namespace kel {

namespace {

// The over-depreciation of the year in the corporate-tax statements: in the simplified regime the detail of
// line 350 of form 2033-B (written even at zero, then without its own line) and its total as "RS350".
// In the normal regime its line of box XG of form 2058-A, replacing the line of an earlier transfer, the box's total
// ("BIC_2058A_XG") and the 2058-A detail of the box; in the other regimes but the simplified one the earlier line
// only goes. The box's total is read, as the 2058-A form reads it, from the grouping's detail table TMP_IS_IMMO with
// the box's lines merged in: a line's keyed-in amount where it has one (a line on an account of the grouping takes
// that account's place), its computed amount otherwise. The grouping's own extra-accounting value is not taken: it
// is the total an earlier transfer wrote, which would count that transfer's line again. A progress sheet is shown
// unless the run is unattended; cancelled, the totals are left as they were.
void TraiterSuramortIS(Currency Suramort, bool AvecProgression) {
  const std::string regime = RegimeFiscalDossier();
  if (regime == "RS") {
    const Currency total = EcrireFichierDetailIS("2033B_DET2-1_", "AMO", "350", false, Suramort == Currency(), Suramort);
    EcrireValeurExtraComptable("RS350", "", 0, total);
    return;
  }
  if (Suramort == Currency()) return;
  const std::string libelle = "AMO-" + LibelleRegroupement("SURAMORT");
  SupprimerLignesImpotSociete("XG", "2058-A", libelle, "X9");
  if (regime != "RN") return;
  AjouterLigneImpotSociete("XG", "2058-A", "", 0, "X9", Suramort, libelle);
  TGenerationES generation(AvecProgression);
  generation.IgnorerExtraComptable1Niveau = true;
  TPeriodes periodes;
  RemplirPeriodesExercices(periodes);
  generation.SetPeriodes(periodes);
  generation.FListeRegroup = {"BIC_2058A_XG"};
  generation.Executer();
  if (generation.Annuler()) return;
  if (!generation.FListeErreurs.empty()) throw EGestion(generation.FListeErreurs.front());
  GenererTableRegroupement("TMP_IS_IMMO", "BIC_2058A_XG", generation);
  ChargerLignesImpotSociete("XG", "2058-A", "TMP_IS_IMMO");
  Currency total, totalX9;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT N, MT_SAISIE, IS_CODE_EC FROM TMP_IS_IMMO");
  for (; !q->Eof(); q->Next()) {
    const TField& saisi = q->FieldByName("MT_SAISIE");
    const TField& calcule = q->FieldByName("N");
    const Currency montant = !saisi.IsNull() ? saisi.AsCurrency() : (calcule.IsNull() ? Currency() : calcule.AsCurrency());
    total += montant;
    if (q->FieldByName("IS_CODE_EC").AsString() == "X9") totalX9 += montant;
  }
  q.reset();
  EcrireValeurExtraComptable("BIC_2058A_XG", "", 0, total);
  EcrireValeurExtraComptable("SURAMORT", "", 0, totalX9);
  EcrireFichierDetailIS("2058A_DET2-1_", "AMO", "XG", true, false, Suramort);
}

Currency R(double V) { return KELFormater::ArrondiMonnetaire(V); }

// The account is created in the chart when it is missing.
void CreerCompteManquant(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = :CPT", false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->Open();
  if (!q->Eof()) return;
  TKELTable& c = *DataModuleBDDCompta().TableCOMPTE();
  if (!c.Active()) c.Open();
  KELBdd::AjouterEnreg(c);
  c.FieldByName("CPT_CODE").SetAsString(Compte);
  c.FieldByName("CPT_CATEG").SetAsString("G");
  c.FieldByName("CPT_LIB").SetAsString("Compte n° " + Compte);
  KELBdd::ValiderOuAnnulerEnreg(c);
}

struct TTablesTransfert {
  ~TTablesTransfert() {
    for (const char* t : {"TMP_TRANSFERT", "TMP_AS_ECRITURE_GENERE"}) {
      try {
        KELBdd::DetruireTableTemp("DB_TEMP", t);
      } catch (...) {
        // Leaving after a failure: that failure is the one the caller receives.
      }
    }
  }
};

}  // namespace

bool TDataModuleTrfImmo::CompteClasseAnalytique(const std::string& Compte) {
  if (Compte.empty()) return false;
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  if (!p.Active()) p.Open();
  const char c = Compte[0];
  if (p.FieldByName("PAR_ANA12345").AsBoolean() && ((c >= '1' && c <= '5') || c == '8' || c == 'C' || c == 'F'))
    return true;
  if (p.FieldByName("PAR_ANA6").AsBoolean() && c == '6') return true;
  return p.FieldByName("PAR_ANA7").AsBoolean() && c == '7';
}

void TDataModuleTrfImmo::TrtEcritures(TDateTime DateArret, bool Generer, bool ECSeuls, bool EcrDecomp) {
  TTablesTransfert nettoyage;
  int an = 0, mois = 0, jour = 0;
  DecodeDate(std::floor(DateArret), an, mois, jour);
  FORIGenRetour.reset();
  TGenererEcritureAssistant g;
  if (!ECSeuls) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = :R1 OR ECR_REF = :R2 OR ECR_REF = :R3", false);
    q->ParamByName("R1").SetAsString("ORI_IGEC_NORMALE");
    q->ParamByName("R2").SetAsString("ORI_IGEC_DECOMP");
    q->ParamByName("R3").SetAsString("ORI_IGEC_DECOMP_BASE");
    q->Open();
    for (; !q->Eof(); q->Next()) g.ListeNumEcr.push_back(std::to_string(q->FieldByName("ECR_CODE").AsInteger()));
    std::sort(g.ListeNumEcr.begin(), g.ListeNumEcr.end());
  }
  g.SousTitre = "Immobilisations";
  g.MultiEcriture = true;
  g.SetGererAnalytique(true);
  g.SetTitreRapprochement("Rapprochement (O.R.I. : Immobilisations)");
  g.NumeroEcritureEuro = -1;
  if (GenAuto) {
    // The automatic generation runs without any window.
    Traiter(DateArret, EcrDecomp);
  } else {
    TAttente attente("AttenteChargeTransfert");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente* A) { Traiter(DateArret, EcrDecomp, A); };
    attente.Executer();
  }

  bool continuer = true;
  if (!FErreurs.Liste().EstVide() && !ECSeuls) continuer = FErreurs.AfficherModal() == mrOk;
  const char monnaie = MonnaieDossier();
  const std::string journal = JournalRevision();
  auto ligne = [&](const std::string& Compte, const std::string& Libelle, Currency Debit, Currency Credit,
                   const std::string& Tva) {
    g.AjouterLigne(jour, "", "", Libelle, Debit, Credit, Compte, "", false, Tva, 0, "", false, "", 0, -1);
  };

  std::unique_ptr<TKELQuery> compte = KELBdd::CreerRequete("DB_TEMP", "SELECT COUNT(*) AS NB FROM TMP_TRANSFERT", true);
  if (continuer && !ECSeuls && compte->FieldByName("NB").AsInteger() > 0) {
    g.InitEcriture(an, mois, monnaie, journal, false, "ORI_IGEC_NORMALE");
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_TEMP",
        "SELECT NUM_PCI, NUM_CPT, INTITULE, TYPE, AVOIR, CR_CODE, SEC_N1, SEC_N2, SEC_N3, SUM(DEBIT) AS SOMMEDEBIT, "
        "SUM(CREDIT) AS SOMMECREDIT, (SUM(DEBIT) - SUM(CREDIT)) AS SOLDE, (ABS(SUM(DEBIT)) - ABS(SUM(CREDIT))) AS "
        "SOLDEABS FROM TMP_TRANSFERT GROUP BY NUM_PCI, NUM_CPT, INTITULE, TYPE, AVOIR, CR_CODE, SEC_N1, SEC_N2, "
        "SEC_N3 HAVING (TYPE <> \"S\") AND (TYPE <> \"X\")",
        true);
    const int32_t niveaux = NombreNiveauxAna();
    for (; !q->Eof(); q->Next()) {
      const std::string cpt = q->FieldByName("NUM_CPT").AsString();
      const std::string intit = q->FieldByName("INTITULE").AsString();
      const std::string type = q->FieldByName("TYPE").AsString();
      const bool avoir = q->FieldByName("AVOIR").AsBoolean();
      const double sd = q->FieldByName("SOMMEDEBIT").AsFloat(), sc = q->FieldByName("SOMMECREDIT").AsFloat();
      const double solde = q->FieldByName("SOLDE").AsFloat(), soldeAbs = q->FieldByName("SOLDEABS").AsFloat();
      CreerCompteManquant(cpt);
      if (sd == 0 && sc == 0) continue;
      const std::string tva = intit == "Trf immob. Sortie" ? "NON_AFFECTE" : "";
      if (type == "V") {
        ligne(cpt, intit, R(sd), Currency::DepuisDouble(sc), tva);
      } else {
        Currency debit, credit;
        if (!avoir) {
          (solde < 0 ? credit : debit) = R(std::fabs(solde));
        } else {
          bool nonAmortissable = false;
          std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(
              "DB_D_IMMO", "SELECT IM_ECO_MODE FROM IMMOBILISATIONS WHERE IM_NPCI = :PCI ORDER BY IM_NUM", false);
          m->ParamByName("PCI").SetAsString(q->FieldByName("NUM_PCI").AsString());
          m->Open();
          nonAmortissable = !m->Eof() && m->FieldByName("IM_ECO_MODE").AsString() == "N";
          if (nonAmortissable)
            (soldeAbs < 0 ? debit : credit) = R(soldeAbs < 0 ? -soldeAbs : soldeAbs);
          else
            (soldeAbs < 0 ? credit : debit) = R(soldeAbs < 0 ? -soldeAbs : soldeAbs);
        }
        if (debit == Currency() && credit == Currency()) continue;
        ligne(cpt, intit, debit, credit, tva);
      }
      const std::string crCode = q->FieldByName("CR_CODE").AsString();
      const std::string s1 = q->FieldByName("SEC_N1").AsString();
      if (!CompteClasseAnalytique(cpt) || (s1.empty() && crCode.empty())) continue;
      // One, two or three levels of sections; any other count gives no analytic line.
      if (niveaux < 1 || niveaux > 3) continue;
      if (!crCode.empty()) {
        std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
            "DB_D_COMPTA", "SELECT LR_N1, LR_N2, LR_N3, LR_REPARTITION FROM LIGNE_REPARTITION WHERE CR_CODE = :CR", false);
        r->ParamByName("CR").SetAsString(crCode);
        r->Open();
        for (; !r->Eof(); r->Next()) {
          std::string n1 = r->FieldByName("LR_N1").AsString(), n2 = r->FieldByName("LR_N2").AsString(),
                      n3 = r->FieldByName("LR_N3").AsString();
          if (niveaux < 3) n3.clear();
          if (niveaux < 2) n2.clear();
          const double p = r->FieldByName("LR_REPARTITION").AsFloat();
          Currency ad, ac;
          if (R(sd) != Currency() && R(sc) != Currency()) {
            const Currency qv = avoir ? R(soldeAbs) : R(solde);
            const Currency part = R(p * qv.EnDouble() / 100);
            (qv > Currency() ? ad : ac) = part;
          } else {
            ad = R(p * sd / 100);
            ac = R(p * sc / 100);
          }
          g.AjouterAnalytique(n1, n2, n3, ad, ac, "");
        }
      } else {
        std::string n1 = s1, n2 = q->FieldByName("SEC_N2").AsString(), n3 = q->FieldByName("SEC_N3").AsString();
        if (niveaux < 3) n3.clear();
        if (niveaux < 2) n2.clear();
        Currency ad, ac;
        if (avoir && type != "V") {
          const Currency a = R(soldeAbs);
          if (a > Currency())
            ad = -a;
          else
            ac = a;
        } else if (avoir) {
          ad = R(sd);
          ac = R(sc);
        } else if (R(sd) != Currency() && R(sc) != Currency()) {
          const Currency a = R(solde);
          (a > Currency() ? ad : ac) = a;
        } else {
          ad = R(sd);
          ac = R(sc);
        }
        g.AjouterAnalytique(n1, n2, n3, ad, ac, "");
      }
    }
  }

  // The rows are read before the generator writes: creating its tables refreshes the temporary database, which
  // closes the datasets open on it.
  struct TRang {
    std::string Compte, Libelle;
    double Debit, Credit;
  };
  auto rangs = [](const char* Type) {
    std::vector<TRang> v;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_TEMP", "SELECT NUM_CPT, INTITULE, DEBIT, CREDIT FROM TMP_TRANSFERT WHERE TYPE = :TYP ORDER BY TEST", false);
    q->ParamByName("TYP").SetAsString(Type);
    q->Open();
    for (; !q->Eof(); q->Next())
      v.push_back({q->FieldByName("NUM_CPT").AsString(), q->FieldByName("INTITULE").AsString(),
                   q->FieldByName("DEBIT").AsFloat(), q->FieldByName("CREDIT").AsFloat()});
    return v;
  };
  auto detail = [&](const char* Type, const char* Reference) {
    const std::vector<TRang> v = rangs(Type);
    if (v.empty()) return;
    g.InitEcriture(an, mois, monnaie, journal, false, Reference);
    for (const TRang& r : v)
      if (r.Debit != 0 || r.Credit != 0) ligne(r.Compte, r.Libelle, R(r.Debit), Currency::DepuisDouble(r.Credit), "");
  };
  const std::vector<TRang> stats = rangs("S");
  if (FGenererDecomposition) detail("Y", "ORI_IGEC_DECOMP_BASE");
  if (!ECSeuls) detail("X", "ORI_IGEC_DECOMP");

  {
    int finAn = 0, finMois = 0, finJour = 0;
    DecodeDate(FinExercice(), finAn, finMois, finJour);
    const int32_t moisEC = mois == finMois ? 0 : mois;
    for (const TRang& r : stats)
      g._AjouterExtraComptable(r.Compte, moisEC, 0, Currency::DepuisDouble(r.Debit), "", false, false);
  }

  if (Generer) {
    if (GenAuto)
      FORIGenRetour = g.GenererSansPrevisualisation(SaisieAnaAutoGenEcr);
    else
      g.Previsualiser();
  } else {
    g.Rapprocher(nroEcriture, coImmobilisation);
  }

  if (g.Transfert() && DataModuleBDDGuideRev().DatabaseD_REVISION().Connected()) {
    Currency suramort;
    for (const TRang& r : stats)
      if (r.Compte == "SURAMORT") suramort = Currency::DepuisDouble(r.Debit);
    TraiterSuramortIS(suramort, !GenAuto);
  }

  if (ECSeuls && KELBdd::ExisteTable("DB_TEMP", g.NomTableTmp()) && g.NombreEcritureAGenerer() == 0) {
    // Nothing left to generate: the vehicle excess values of the year are emptied.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (const char* code : {"SCC", "SCC_IGEC", "SWE_IGEC"}) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V0 = NULL WHERE EC_CODE = :CODE AND EC_MOIS = 0", false);
      q->ParamByName("CODE").SetAsString(code);
      q->ExecSQL();
    }
    bloc.Terminer();
  }
  FTmp.reset();
}

}  // namespace kel
