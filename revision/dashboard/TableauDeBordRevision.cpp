// The revision dashboard's data (see TableauDeBordRevision.h).
#include "revision/dashboard/TableauDeBordRevision.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "revision/guide/GuideRevision.h"

namespace kel {

namespace {

const char* const InitialesMois = "JFMAMJJASOND";

std::string Texte(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : f.AsString();
}

int32_t Entier(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsInteger();
}

TDateTime Date(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

// "DATESERIAL(y, m, d)" of a date.
std::string DateSerie(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// A text column neither empty nor null.
std::string Renseigne(const std::string& Colonne) { return "(" + Colonne + " IS NOT NULL AND " + Colonne + " <> '')"; }

}  // namespace

struct TTableauDeBordRevision::TContexte {
  // "_NP1" when the revision date lies after the end of the exercise.
  std::string Suffixe;
  bool ModeNP1 = false;
  TDateTime DebutExercice = 0, FinExercice = 0, DateRevision = 0;
  // The guide generation of the exercise (-1: none).
  int32_t GenerationGuide = -1;
  // The commons' cycles (code, label) in the order read.
  std::vector<std::pair<std::string, std::string>> Cycles;
};

struct TTableauDeBordRevision::TThreadRecuperation {
  std::thread Thread;
  std::atomic<bool> Arret{false};
  // Made before the worker starts and freed with the dashboard, on the main thread.
  std::unique_ptr<TKELDataBase> Base;
};

TTableauDeBordRevision::TTableauDeBordRevision() {
  FDebutExercice = DebutExercice();
  FFinExercice = FinExercice();
  FTypeDossier = PlanReferenceDossier();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT");
  FCompExAnterieur = !q->Eof() && !q->FieldByName("AVA_COMPARER_FIN_EX").IsNull() &&
                     q->FieldByName("AVA_COMPARER_FIN_EX").AsBoolean();
}

TTableauDeBordRevision::~TTableauDeBordRevision() {
  TerminerThreads();
  for (auto& t : FThreadEnCours)
    if (t->Thread.joinable()) t->Thread.join();
}

void TTableauDeBordRevision::RafraichirVariables() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DEB_EX1, PAR_FIN_EX1, PAR_REV_DATE FROM PARAMETRE_COMPTA");
  FDateDeRev = Date(*q, "PAR_REV_DATE");
  FDateDebExNM1 = Date(*q, "PAR_DEB_EX1");
  FDateFinExNM1 = Date(*q, "PAR_FIN_EX1");
  FTypeDossier = PlanReferenceDossier();
  q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT");
  FCompExAnterieur = !q->Eof() && !q->FieldByName("AVA_COMPARER_FIN_EX").IsNull() &&
                     q->FieldByName("AVA_COMPARER_FIN_EX").AsBoolean();
}

TTamponSection* TTableauDeBordRevision::Tampon(TTypeTableauBordRevision Type) {
  switch (Type) {
    case ttbrCycleCompte: return &FCycleCompte;
    case ttbrQuestions: return &FQuestions;
    case ttbrPointEnSuspens: return &FPointEnSuspens;
    case ttbrControleCoherence: return &FControleCoherence;
    case ttbrEcritureValidee: return &FEcritureValidee;
    case ttbrAcquisition: return &FAcquisition;
    default: return nullptr;
  }
}

bool TTableauDeBordRevision::Consomme(TTypeTableauBordRevision Type) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  const TTamponSection* t = Tampon(Type);
  return t != nullptr && !t->TraitementEnCours && t->DerniereVerification == t->DerniereModification;
}

void TTableauDeBordRevision::LancerRecuperationComplete() {
  RafraichirVariables();
  if (Consomme(ttbrCycleCompte)) LancerThread(ttbrCycleCompte, "DB_D_PointEnSuspens_", fdCompta);
  if (ApplisInstallees().count(aORI) && Consomme(ttbrQuestions)) LancerThread(ttbrQuestions, "DB_D_Questions_", fdRevision);
  if (Consomme(ttbrEcritureValidee)) LancerThread(ttbrEcritureValidee, "DB_D_EcritureValidee_", fdCompta);
  if (Consomme(ttbrAcquisition)) LancerThread(ttbrAcquisition, "DB_D_Acquisition_", fdCompta);
}

void TTableauDeBordRevision::LancerRecuperation(TTypeTableauBordRevision Type) {
  RafraichirVariables();
  switch (Type) {
    case ttbrCycleCompte: LancerThread(Type, "DB_D_PointEnSuspens_", fdCompta); break;
    case ttbrQuestions:
      if (ApplisInstallees().count(aORI)) LancerThread(Type, "DB_D_Questions_", fdRevision);
      break;
    case ttbrPointEnSuspens: LancerThread(Type, "DB_D_PointEnSuspens_", fdCompta); break;
    case ttbrEcritureValidee: LancerThread(Type, "DB_D_EcritureValidee_", fdCompta); break;
    case ttbrAcquisition: LancerThread(Type, "DB_D_Acquisition_", fdCompta); break;
    default: break;
  }
}

bool TTableauDeBordRevision::VariableDisponible(TTypeTableauBordRevision Type) {
  std::lock_guard<std::mutex> garde(FVerrouDonnees);
  TTamponSection* t = Tampon(Type);
  if (t == nullptr || t->DerniereModification == t->DerniereVerification) return false;
  t->DerniereVerification = t->DerniereModification;
  return true;
}

TCycleCompte TTableauDeBordRevision::CycleCompte() const { return CopieSousVerrou(FCycleCompte); }
TQuestions TTableauDeBordRevision::Questions() const { return CopieSousVerrou(FQuestions); }
TPointEnSuspens TTableauDeBordRevision::PointEnSuspens() const { return CopieSousVerrou(FPointEnSuspens); }
TControleCoherence TTableauDeBordRevision::ControleCoherence() const { return CopieSousVerrou(FControleCoherence); }
TEcritureValidee TTableauDeBordRevision::EcritureValidee() const { return CopieSousVerrou(FEcritureValidee); }
TAcquisition TTableauDeBordRevision::Acquisition() const { return CopieSousVerrou(FAcquisition); }

std::vector<std::string> TTableauDeBordRevision::AliasConnexions() const {
  std::vector<std::string> alias;
  for (const auto& t : FThreadEnCours) alias.push_back(t->Base->Name());
  return alias;
}

void TTableauDeBordRevision::LancerThread(TTypeTableauBordRevision Type, const std::string& Prefixe,
                                          TFichierDossier Fichier) {
  // Everything the worker needs from the context is read here, on the main thread.
  auto contexte = std::make_shared<TContexte>();
  contexte->DebutExercice = FDebutExercice;
  contexte->FinExercice = FFinExercice;
  contexte->DateRevision = FDateDeRev;
  contexte->ModeNP1 = FFinExercice < FDateDeRev;
  contexte->Suffixe = contexte->ModeNP1 ? "_NP1" : "";
  if (Type == ttbrQuestions) contexte->GenerationGuide = CodeGenerationGuide(FFinExercice);
  if (Type == ttbrCycleCompte)
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE");
         !q->Eof(); q->Next())
      contexte->Cycles.emplace_back(Texte(*q, "CYC_CODE"), Texte(*q, "CYC_LIB"));

  auto t = std::make_unique<TThreadRecuperation>();
  t->Base = std::make_unique<TKELDataBase>();
  const std::string alias = AliasConnexionThread(Prefixe);
  t->Base->SetName(alias);
  t->Base->SetDatabaseName(alias);
  t->Base->CreerMoteur(TypeMoteurDossier());
  std::string motDePasse;
  if (TKELDataBase* dossier = TKELDataBase::ChercherDataBase("DB_D_COMPTA"))
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(dossier->Moteur())) motDePasse = jet->MotDePasse();
  const std::string fichier = RepDossierCompta() + (Fichier == fdCompta ? "/D_COMPTA.MDB" : "/D_REVISION.MDB");
  const std::string cabinet = CodeCabinetEnCours();
  const std::string codeDossier = CodeDossierEnCours();
  {
    std::lock_guard<std::mutex> garde(FVerrouDonnees);
    Tampon(Type)->TraitementEnCours = true;
  }
  TKELDataBase* base = t->Base.get();
  t->Thread = std::thread([this, Type, base, fichier, motDePasse, cabinet, codeDossier, contexte] {
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), std::min(nice + 1, 19));
    try {
      InitBDD(base, fichier, false, motDePasse, cabinet, codeDossier);
      Executer(Type, *base, *contexte);
    } catch (const std::exception& e) {
      KELLog::Signaler(MessageException(e));
    } catch (...) {
      KELLog::Signaler("Exception inconnue");
    }
    try {
      base->Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TTableauDeBordRevision.ThreadTermine", MessageException(e));
    }
  });
  FThreadEnCours.push_back(std::move(t));
}

void TTableauDeBordRevision::TerminerThreads() {
  for (auto& t : FThreadEnCours) {
    if (t->Arret.exchange(true)) continue;
    if (t->Thread.joinable()) t->Thread.join();
  }
}

void TTableauDeBordRevision::Executer(TTypeTableauBordRevision Type, TKELDataBase& Base, const TContexte& C) {
  const std::string& sfx = C.Suffixe;
  switch (Type) {
    case ttbrCycleCompte: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TCycleCompte r;
      auto cycles = std::make_shared<std::map<char, TInfoCycleCompte>>();
      auto visas = std::make_shared<std::map<char, TInfoCycleValide>>();
      struct TGroupe {
        std::string Code;
        int32_t NbCompte = 0, NbSup = 0, NbNonSup = 0, NbVise = 0, NbBalRev = 0;
      };
      std::vector<TGroupe> groupes;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT CYC_CODE, COUNT(CPT_CODE) AS NB_COMPTE, SUM(IIF(" + Renseigne("COL_CODE_SUP" + sfx) +
                         ", 1, 0)) AS NB_SUP, SUM(IIF(" + Renseigne("COL_CODE_SUP" + sfx) +
                         ", 0, 1)) AS NB_NON_SUP, SUM(IIF(BAL_REV = 'O' OR " + Renseigne("COL_CODE_SUP") +
                         ", 1, 0)) AS NB_VISE, SUM(IIF(BAL_REV" + sfx +
                         " = 'O', 1, 0)) AS NB_BAL_REV FROM BALANCE GROUP BY CYC_CODE ORDER BY CYC_CODE");
           !q->Eof(); q->Next())
        groupes.push_back({Texte(*q, "CYC_CODE"), Entier(*q, "NB_COMPTE"), Entier(*q, "NB_SUP"), Entier(*q, "NB_NON_SUP"),
                           Entier(*q, "NB_VISE"), Entier(*q, "NB_BAL_REV")});
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT CYC_CODE, CYC_CODE_VAL" + sfx + " AS VAL, CYC_CODE_SURV" + sfx +
                         " AS SURV, CYC_DATE_VAL, CYC_DATE_SURV FROM CYCLE_VAL_SURV");
           !q->Eof(); q->Next()) {
        const std::string code = Texte(*q, "CYC_CODE");
        if (code.empty() || visas->count(code[0])) continue;
        TInfoCycleValide v;
        v.CodeValide = Texte(*q, "VAL");
        v.CycleValide = !v.CodeValide.empty();
        v.DateValide = Date(*q, "CYC_DATE_VAL");
        v.CodeSurvalide = Texte(*q, "SURV");
        v.CycleSurValide = !v.CodeSurvalide.empty();
        v.DateSurvalide = Date(*q, "CYC_DATE_SURV");
        (*visas)[code[0]] = v;
      }
      for (const auto& [code, lib] : C.Cycles)
        if (std::none_of(groupes.begin(), groupes.end(), [&](const TGroupe& g) { return g.Code == code; }))
          groupes.push_back({code});
      std::sort(groupes.begin(), groupes.end(), [](const TGroupe& a, const TGroupe& b) { return a.Code > b.Code; });
      for (const TGroupe& g : groupes) {
        r.NombreCompteRevise += g.NbBalRev;
        r.NombreCompteSupervise += g.NbSup;
        r.NombreCompte += g.NbSup + g.NbNonSup;
        if (g.Code.empty() || cycles->count(g.Code[0])) continue;
        TInfoCycleCompte i{g.NbVise, g.NbSup, g.NbCompte, ""};
        for (const auto& [code, lib] : C.Cycles)
          if (code == g.Code) i.NomCycle = lib;
        (*cycles)[g.Code[0]] = i;
      }
      (*cycles)['*'] = TInfoCycleCompte{r.NombreCompteRevise, r.NombreCompteSupervise, r.NombreCompte, "Tous"};
      r.DictCycles = cycles;
      r.DictCyclesValSurv = visas;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FCycleCompte.DerniereVerification;
      r.DerniereModification = std::max(Now(), FCycleCompte.DerniereModification + 1e-9);
      FCycleCompte = r;
      break;
    }
    case ttbrQuestions: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TQuestions r;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, Format("SELECT GR_VISA, COUNT(GR_VISA) AS NB FROM GUIDE_REVISION, GENERATION WHERE GUIDE_REVISION.GEN_CODE = "
                            "GENERATION.GEN_CODE AND GUIDE_REVISION.GEN_CODE = %d AND GEN_DATE BETWEEN %s AND %s GROUP BY GR_VISA",
                            C.GenerationGuide, DateSerie(C.DebutExercice), DateSerie(C.FinExercice)));
           !q->Eof(); q->Next()) {
        const int32_t nb = Entier(*q, "NB");
        r.NombreQuestion += nb;
        const std::string visa = Texte(*q, "GR_VISA");
        switch (visa.empty() ? ' ' : visa[0]) {
          case 'N': r.NombreNon = nb; break;
          case 'O': r.NombreOui = nb; break;
          case 'R': r.NombreNonVise = nb; break;
          case 'S': r.NombreSansObjet = nb; break;
          default: break;
        }
      }
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FQuestions.DerniereVerification;
      r.DerniereModification = std::max(Now(), FQuestions.DerniereModification + 1e-9);
      FQuestions = r;
      break;
    }
    case ttbrPointEnSuspens: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TPointEnSuspens r;
      const std::string exNC = C.ModeNP1 ? "(NC_EXE = 0 OR NC_EXE = 10)" : "(NC_EXE = 0)";
      const std::string exNCC = C.ModeNP1 ? "(NCC_EXE = 0 OR NCC_EXE = 10)" : "(NCC_EXE = 0)";
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          Base, "SELECT SUM(IIF(NC_SUS = TRUE AND NC_REG = FALSE, 1, 0)) AS NB_SUS, SUM(IIF(NC_SUS = TRUE AND NC_REG = "
                "TRUE, 1, 0)) AS NB_SUS_REG FROM NOTES_COMPTE WHERE NC_TYP = 0 AND " + exNC);
      r.NombrePointEnSuspens = Entier(*q, "NB_SUS");
      r.NombrePointEnSuspensRegle = Entier(*q, "NB_SUS_REG");
      q = KELBdd::CreerRequete(Base, "SELECT SUM(IIF(NCC_SUS = TRUE AND NCC_REG = FALSE, 1, 0)) AS NB_SUS, SUM(IIF(NCC_SUS = "
                                     "TRUE AND NCC_REG = TRUE, 1, 0)) AS NB_SUS_REG FROM NOTES_CAL_COMPTE WHERE " + exNCC);
      r.NombrePointEnSuspens += Entier(*q, "NB_SUS");
      r.NombrePointEnSuspensRegle += Entier(*q, "NB_SUS_REG");
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FPointEnSuspens.DerniereVerification;
      r.DerniereModification = std::max(Now(), FPointEnSuspens.DerniereModification + 1e-9);
      FPointEnSuspens = r;
      break;
    }
    case ttbrEcritureValidee: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TEcritureValidee r;
      auto mois = std::make_shared<std::vector<TInfoEcritureValidee>>();
      int a0 = 0, m0 = 0, j0 = 0, a1 = 0, m1 = 0, j1 = 0;
      DecodeDate(C.DebutExercice, a0, m0, j0);
      DecodeDate(C.DateRevision, a1, m1, j1);
      int annee = a0, numero = m0;
      const auto ajouter = [&](bool Validee, bool NonValidee) {
        mois->push_back({InitialesMois[numero - 1], numero, annee, Validee, NonValidee});
        if (++numero > 12) {
          numero = 1;
          ++annee;
        }
      };
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT COUNT(ECRITURE.ECR_ANNEE) AS NBMOIS, ECR_ANNEE, ECR_MOIS, SUM(IIF(ECR_DATE_VAL IS NOT NULL AND "
                     "ECR_DATE_VAL <> 0, 1, 0)) AS ECR_VALIDE, SUM(IIF(ECR_DATE_VAL IS NULL OR ECR_DATE_VAL = 0, 1, 0)) AS "
                     "ECR_NON_VALIDE FROM ECRITURE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) >= " + DateSerie(C.DebutExercice) +
                         " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) <= " + DateSerie(C.DateRevision) +
                         " GROUP BY ECR_ANNEE, ECR_MOIS ORDER BY ECR_ANNEE, ECR_MOIS");
           !q->Eof(); q->Next()) {
        const int32_t valides = Entier(*q, "ECR_VALIDE"), nonValides = Entier(*q, "ECR_NON_VALIDE");
        r.NombreEcritureValide += valides;
        r.NombreEcritureNonValide += nonValides;
        const int ra = Entier(*q, "ECR_ANNEE"), rm = Entier(*q, "ECR_MOIS");
        while (annee * 12 + numero < ra * 12 + rm) ajouter(false, false);
        ajouter(valides != 0, nonValides != 0);
      }
      while (annee * 12 + numero <= a1 * 12 + m1) ajouter(false, false);
      r.ListeMoisEcritureValidee = mois;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FEcritureValidee.DerniereVerification;
      r.DerniereModification = std::max(Now(), FEcritureValidee.DerniereModification + 1e-9);
      FEcritureValidee = r;
      break;
    }
    case ttbrAcquisition: {
      std::lock_guard<std::recursive_mutex> section(SectionCritique);
      TAcquisition r;
      int32_t lignes = 0;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Base, "SELECT ECRITURE.ECR_CODE, COUNT(*) AS NB_ECR, SUM(IIF(ECR_VERIF = 'O', 1, 0)) AS NB_VERIF FROM "
                     "ECRITURE LEFT JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                     "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
                         DateSerie(C.DebutExercice) + " AND " + DateSerie(C.FinExercice) +
                         " AND ECR_STATUT IN (1, 2, 3, 4) OR (ECR_REF = '@JAFO') GROUP BY ECRITURE.ECR_CODE");
           !q->Eof(); q->Next()) {
        ++lignes;
        if (Entier(*q, "NB_VERIF") > 0) ++r.NombreVerifiee;
      }
      r.NombreNonVerifiee = lignes - r.NombreVerifiee;
      std::lock_guard<std::mutex> garde(FVerrouDonnees);
      r.DerniereVerification = FAcquisition.DerniereVerification;
      r.DerniereModification = std::max(Now(), FAcquisition.DerniereModification + 1e-9);
      FAcquisition = r;
      break;
    }
    default: break;
  }
}

}  // namespace kel
