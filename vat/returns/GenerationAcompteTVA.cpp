// One VAT instalment of the open dossier (see GenerationAcompteTVA.h).
#include "vat/returns/GenerationAcompteTVA.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/AttentesTVA.h"
#include "vat/returns/ModelesPagesTVA.h"
#include "vat/returns/ModuleDeclaratifTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

std::unique_ptr<TKELQuery> RequeteCompta(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql); }
void ExecuterCompta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
void ExecuterTemp(const std::string& Sql) { KELBdd::ExecuterSQL(BaseTempTVA(), Sql); }

// Drops the old table first, so a second run in the same session starts from an empty list. The
// rows go in under one transaction, which is validated only after the last insert. Longueur is the
// column width and must hold the longest value: "2ème" needs the 4 given for the quarters.
void RecreerListe(const std::string& Table, const std::string& Colonne, int Longueur, const std::vector<std::string>& Valeurs) {
  KELBdd::DetruireTableTemp(BaseTempTVA(), Table);
  ExecuterTemp(Format("CREATE TABLE %s (%s TEXT(%d))", Table, Colonne, Longueur));
  TTransactionEcriture bloc(BaseTempTVA());
  for (const std::string& v : Valeurs) ExecuterTemp("INSERT INTO " + Table + " (" + Colonne + ") VALUES (" + TexteSQLTVA(v) + ")");
  bloc.Valider();
}

// Builds the path of a page model, one folder per year: page 3514A1 of 2024 gives
// "<Repertoire>/2024/3514A1.vre".
std::string CheminPage(const std::string& Repertoire, int32_t Annee, const std::string& Page) {
  return Repertoire + "/" + std::to_string(Annee) + "/" + Page + ".vre";
}

// The error_code overload makes a path that cannot be read count as absent instead of throwing.
// The name is looked up without regard to case.
bool Existe(const std::string& Chemin) {
  std::error_code ec;
  return std::filesystem::exists(KELFichier::TrouverSansCasse(Chemin), ec);
}

// The module semaphore of the month, released however the run ends.
class TVerrouAcompte {
public:
  // Any result other than Succes leaves the lock not held. The constructor does not report it, so
  // the caller has to test Tenu() before it touches the month.
  explicit TVerrouAcompte(std::string Nom) : FNom(std::move(Nom)) {
    FTenu = SemaphoreCompta().Activer(FNom, true) == TResultatSemaphore::Succes;
  }
  ~TVerrouAcompte() {
    // A run that did not get the semaphore must not release it, since the name may be held by
    // another run.
    if (!FTenu) return;
    try {
      SemaphoreCompta().Desactiver(FNom);
    } catch (const std::exception&) {
      // The row ages out with its heartbeat stopped; the run's own failure, if any, is the error.
    }
  }
  // A copy would release the same semaphore a second time, and the first release would come while
  // the run still needs it.
  TVerrouAcompte(const TVerrouAcompte&) = delete;
  TVerrouAcompte& operator=(const TVerrouAcompte&) = delete;
  bool Tenu() const { return FTenu; }

private:
  std::string FNom;
  bool FTenu = false;
};

void AffecterAdresseCDI() {
  std::string adresse[4];
  LireAdresseCDI(adresse[0], adresse[1], adresse[2], adresse[3]);
  for (int i = 0; i < 4; ++i) TRegroupTVA::EcrireTexte(Format("DECL_ADR%d", i + 1), adresse[i]);
}

}  // namespace

// Returns the year whose folder holds the page, or 0 when none is found. It steps back one year if
// the folder of the year is missing, and one more if the page is not in the folder reached. For
// 2024 with no 2024 folder it looks in 2023, then in 2022. Callers must handle 0, as AjouterPage
// does by writing a plain layout.
int32_t AnneeModeleTVA(const std::string& RepertoireEtats, int32_t Annee, const std::string& Page) {
  int32_t annee = Annee;
  std::error_code ec;
  if (!std::filesystem::is_directory(KELFichier::TrouverSansCasse(RepertoireEtats + "/" + std::to_string(annee)), ec))
    --annee;
  if (!Existe(CheminPage(RepertoireEtats, annee, Page))) --annee;
  return Existe(CheminPage(RepertoireEtats, annee, Page)) ? annee : 0;
}

// ---- The run -----------------------------------------------------------------------------------------------------

void TGenerationAcompteTVA::TraitementGenerationTVA() {
  // DateAcompte is read as MM/YYYY: "06/2024" gives month 6 and year 2024. Both fields are reset
  // first, so a text that is too short leaves them at 0, which VerifierGeneration refuses in an
  // unattended run.
  FMois = 0;
  FAnnee = 0;
  if (DateAcompte.size() >= 7) {
    TryStrToInt(DateAcompte.substr(0, 2), FMois);
    TryStrToInt(DateAcompte.substr(3, 4), FAnnee);
  }
  FListeErreur.clear();
  FEnregistre = false;
  if (!VerifierGeneration()) return;
  // Held by a local object until the method returns, so each early return and each exception below
  // releases the month. A run that does not obtain it leaves with FEnregistre still false and
  // without adding a message.
  TVerrouAcompte verrou(Format("DECL_ACOMPTE_%d/%d", FMois, FAnnee));
  if (!verrou.Tenu()) return;

  // Sets FAcCode, FNouvelAcompte and FCree, on which the steps below depend, so it has to run
  // before the page list is built.
  if (!ChargerOuCreerAcompte()) return;
  // A window's run shows its loading and its storing under the wait window; an unattended one shows nothing.
  const auto EnAttente = [this](const char* Texte, auto&& Travail) {
    if (EstGenerationAuto)
      Travail();
    else
      ExecuterAttenteTVA("Patientez...", Texte, Travail);
  };
  try {
    // The order matters: the TMP_REGROUP work boxes must exist before anything writes to them, and
    // InitialiserRubriques reads its box codes from the pages that ChargerListeEtats has just
    // listed. The values come last because they fill those boxes.
    CreerTablesTemporaires();
    ChargerListeEtats();
    InitialiserRubriques();
    if (FNouvelAcompte) {
      // Zero is the reference amount for a new instalment, so ControlerEcritureAcompte sees any
      // amount other than zero as a change. A reloaded instalment gets its stored amount as
      // reference in ChargerAcompte.
      MontantAccompte = Currency();
      TRegroupTVA::EcrireTexte("JOUR", std::to_string(DataModuleBDDCommun().EnregDossier().DOS_JOUR_ECHEANCE_TVA));
      ValeursNouvelAcompte();
    } else {
      EnAttente("Chargement de l'acompte...", [this] { ChargerAcompte(); });
    }
  } catch (...) {
    // A new instalment that could not be computed leaves no row behind; a stored one stays as it was.
    if (FCree) SupprimerAcompte();
    throw;
  }
  // Messages without a print: nothing is stored, the month's instalment row goes.
  if (!ImpressionAuto && !FListeErreur.empty()) {
    SupprimerAcompte();
    return;
  }
  // An exempted or nil instalment is stored without showing its pages.
  if ((!EstGenerationAuto || ImpressionAuto) && !EstDispensePaiement && !EstDeclaNeant && AfficherPages) {
    try {
      AfficherPages(*this);
    } catch (...) {
      // Only a row inserted by this run is removed. An instalment that was already stored survives
      // a failure of its pages.
      if (FCree) SupprimerAcompte();
      throw;
    }
  }
  // A pure preview ends here: nothing is written and FEnregistre stays false.
  if (ApercuSeul) return;
  // Runs before the storing and before the declarative module is updated, so errors met while
  // generating the entry are already in FListeErreur when its emptiness is passed on to the
  // module.
  if (EstGenerationAuto && EstGenerationEcr) ControlerEcritureAcompte();
  EnAttente("Enregistrement de l'acompte...", [this] { EnregistrerAcompte(); });
  FEnregistre = true;
  MarquerRemboursement();
  if (RegimeModuleDeclaratifTVA()) MettreAJourModuleDeclaratif();
}

bool TGenerationAcompteTVA::VerifierGeneration() {
  // A window checked the month and the lock before it started the run.
  if (!EstGenerationAuto) return true;
  // "01/" completes the month to a full date, so the text itself must be a valid date as well as
  // giving a month from 1 to 12.
  TDateTime premier = 0;
  if (!TryStrToDate("01/" + DateAcompte, premier) || premier < 0 || FMois < 1 || FMois > 12) {
    FListeErreur.push_back("La date de génération est incorrect !");
    return false;
  }
  if (EstDeclarationTVAVerrouillee(FMois, FAnnee, true, false)) {
    FListeErreur.push_back("Attention, Utilisateur déjà en cours sur le module");
    return false;
  }
  // The CA12 regime accepts only its own instalment months, and the set depends on the year: March
  // 2014 passes, March 2015 is refused, June and November pass in both cases.
  if (TypeTVADossier == TTypeTVA::ttvaCA12) {
    const bool depuis2015 = FAnnee >= 2015;
    const bool permis = depuis2015 ? FMois == 6 || FMois == 11 : FMois == 3 || FMois == 6 || FMois == 9 || FMois == 11;
    if (!permis) {
      FListeErreur.push_back(std::string("Attention, le mois de génération doit correspondre uniquement au mois de ") +
                             (depuis2015 ? "juin et novembre !" : "mars, juin, septembre et novembre !"));
      return false;
    }
  }
  return true;
}

// Finds the instalment of the month or inserts its row, and decides between computing
// (FNouvelAcompte true) and reloading what is stored. False means there is nothing to work on, and
// the run stops.
bool TGenerationAcompteTVA::ChargerOuCreerAcompte() {
  std::unique_ptr<TKELQuery> q = RequeteCompta(Format(
      "SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = TRUE ORDER BY CT_CODE", FAnnee, FMois));
  FCree = false;
  if (!q->Eof()) {
    // If the month has several rows, the one with the lowest code is used.
    FAcCode = q->Fields()[0]->AsInteger();
    q.reset();
    if (EstGenerationAuto && !PrevisualisationAuto && !ImpressionAuto)
      // Unattended without an output, a stored instalment is computed again.
      FNouvelAcompte = true;
    else if (!EstGenerationAuto && ModeOuverture == TModeOuvertureAcompte::moAcompteGeneration)
      FNouvelAcompte = DemanderRegeneration && DemanderRegeneration() == TReponseExistantTVA::Regenerer;
    else
      // Opened from the list: what was stored (typed amounts, the payment date, the credit) is shown again.
      FNouvelAcompte = false;
    return true;
  }
  q.reset();
  // Nothing to preview: the instalment is gone (another user removed it).
  if (ApercuSeul) {
    FAcCode = 0;
    return false;
  }
  ExecuterCompta(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_DOS_REG, CT_ACOMPTE) VALUES (%d, %d, %s, TRUE)", FAnnee,
                        FMois, TexteSQLTVA(Trim(DataModuleBDDCommun().EnregDossier().DOS_REG))));
  // The code given to the inserted row is read back as the highest one of the month. This relies
  // on the month's semaphore: another run inserting the same month in between would make the
  // maximum point to its row.
  std::unique_ptr<TKELQuery> n = RequeteCompta(
      Format("SELECT MAX(CT_CODE) FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = TRUE", FAnnee, FMois));
  FAcCode = n->Fields()[0]->AsInteger();
  FNouvelAcompte = true;
  // FCree marks the row as this run's own. The failure paths of TraitementGenerationTVA delete the
  // row only when it is set.
  FCree = true;
  return true;
}

// Works by year and month, not by FAcCode, so it removes every instalment row of the month. The
// lines go first because their codes are found through the CERFA_TVA rows. FAcCode at 0 then makes
// EnregistrerDAAID do nothing.
void TGenerationAcompteTVA::SupprimerAcompte() {
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  ExecuterCompta(Format("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE IN (SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND "
                        "CT_MOIS = %d AND CT_ACOMPTE = TRUE)",
                        FAnnee, FMois));
  ExecuterCompta(Format("DELETE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = TRUE", FAnnee, FMois));
  bloc.Valider();
  FAcCode = 0;
}

void TGenerationAcompteTVA::CreerTablesTemporaires() {
  TRegroupTVA::Creer();
  RecreerListe("TMP_TRIMESTRE_TVA", "TRIMESTRE", 4, {"1er", "2ème", "3ème", "4ème"});
  RecreerListe("TMP_JOURS_TVA", "JOUR", 2, {"15", "16", "17", "19", "20", "21", "23", "24"});
  RecreerListe("TMP_MOIS_TVA", "MOIS", 10, MoisFrancais());
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Adds one page at the end of FPages and numbers it by its position. For CA12 the name is built
// here and Nom is ignored, so the first 3519 page is number 3, after the two 3514 pages.
void TGenerationAcompteTVA::AjouterPage(const std::string& Page, bool Remboursement, const std::string& Nom) {
  const std::string repertoire = ParametrageCommun().RepEtat;
  const int32_t annee = AnneeModeleTVA(repertoire, FAnnee, Page);
  // A page installed neither for its year nor for the year before is shown on its plain layout.
  const std::string fichier = annee == 0 ? EcrireModeleTVA(Page) : KELFichier::TrouverSansCasse(CheminPage(repertoire, annee, Page));
  const int n = static_cast<int>(FPages.size()) + 1;
  std::string nom = Nom;
  if (TypeTVADossier == TTypeTVA::ttvaCA12)
    nom = Remboursement ? Format("Demande de remboursement 3519 (%d) de %.2d/%.4d", n, FMois, FAnnee)
                        : Format("Avis d'acompte 3514 (%d) de %.2d/%.4d", n, FMois, FAnnee);
  else if (nom.empty())
    nom = Format("Avis d'acompte 3525-Bis (%d) de %.2d/%.4d", n, FMois, FAnnee);
  // Each preview takes the whole list as it stands when one of its pages comes.
  FPages.push_back({fichier, fichier + ";DB_TEMP;TMP_REGROUP", nom});
  (Remboursement ? FPagesRemboursement : FPagesAcompte) = FPages;
}

void TGenerationAcompteTVA::ChargerListeEtats() {
  FPages.clear();
  FPagesAcompte.clear();
  FPagesRemboursement.clear();
  FRubriqueRemb.clear();
  if (TypeTVADossier == TTypeTVA::ttvaCA12) {
    for (const char* p : {"3514A1", "3514A2"}) AjouterPage(p, false);
    for (const char* p : {"3519R1", "3519R2", "3519R3"}) AjouterPage(p, true);
  } else if (TypeTVADossier == TTypeTVA::ttvaCA12A) {
    // For CA12A the 3519 pages are added with Remboursement false, so they join the 3525BIS page
    // in FPagesAcompte and FPagesRemboursement stays empty.
    AjouterPage("3525BIS", false);
    bool remboursement = EstAnnexe3519;
    // An instalment opened for interaction gets its refund pages back from the CT_REMB mark, which
    // MarquerRemboursement wrote when it was stored.
    if (!remboursement && ModeOuverture == TModeOuvertureAcompte::moAcompteInteraction) {
      std::unique_ptr<TKELQuery> q = RequeteCompta(Format("SELECT CT_REMB FROM CERFA_TVA WHERE CT_CODE = %d", FAcCode));
      remboursement = !q->Eof() && Trim(q->Fields()[0]->AsString()) == "O";
    }
    if (remboursement)
      for (int i = 1; i <= 3; ++i) AjouterPage(Format("3519R%d", i), false, Format("Demande de remboursement 3519 (%d)", i));
  }
}

// Creates one work box for each code found on the pages, then fills the header boxes. A box used
// by several pages is created once.
void TGenerationAcompteTVA::InitialiserRubriques() {
  for (const TPageDeclarationTVA& page : FPages) {
    TStringList codes;
    ListerRubriquesEtat(page.Fichier, codes, false);
    for (const std::string& code : codes) {
      // The box reference is what follows the first semicolon: "TVA;16" gives "16". Codes without
      // a semicolon, or with nothing after it, get no box.
      const size_t pv = code.find(';');
      if (pv == std::string::npos) continue;
      const std::string ref = code.substr(pv + 1, 255);
      if (!ref.empty()) TRegroupTVA::AjouterSiAbsente(ref);
    }
  }
  std::vector<std::string> entete;
  ChargerEnteteDeclarationTVA(FAnnee, FMois, entete, true, false, false);
  for (const std::string& l : entete) {
    // Header lines have the form key=value and are cut at the first equals sign, so a value may
    // contain further ones.
    const size_t p = l.find('=');
    if (p != std::string::npos) TRegroupTVA::EcrireTexte(l.substr(0, p), l.substr(p + 1));
  }
  AffecterAdresseCDI();
}

// Derives the instalment from box 57 of the latest annual declaration before the month, counting
// only amounts above 1000. False means no such declaration exists. True with a zero amount means
// one exists but its year is neither Annee nor the one before, or the month has no percentage.
bool TGenerationAcompteTVA::MontantAcompteCA12(int32_t Annee, int32_t Mois, Currency& Montant) {
  std::vector<std::pair<int32_t, int32_t>> declarations;
  std::vector<Currency> montants;
  std::unique_ptr<TKELQuery> q = RequeteCompta(Format(
      "SELECT CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON "
      "CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ACOMPTE = FALSE AND CERFA_TVA.CT_GROUPE = FALSE AND "
      "LIGNE_CERFA_TVA.LCT_REF = \"57\" AND LIGNE_CERFA_TVA.LCT_TVA > 1000 AND (CERFA_TVA.CT_ANNEE * 100 + "
      "CERFA_TVA.CT_MOIS) < %d ORDER BY CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS",
      Annee * 100 + Mois));
  for (q->First(); !q->Eof(); q->Next()) {
    declarations.emplace_back(q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger());
    montants.push_back(MontantChampTVA(*q->Fields()[2]));
  }
  if (declarations.empty()) return false;
  size_t n = declarations.size() - 1;
  // The last declaration is passed over when it falls in a start of exercise without declaration,
  // but by one step only, and never when it is the sole one found.
  if (EstDebutExerciceSansDeclaration(declarations[n].first, declarations[n].second) && n > 0) --n;
  Montant = Currency();
  if (declarations[n].first != Annee && declarations[n].first != Annee - 1) return true;
  // June takes 55 percent and November 40 percent, rounded to a whole amount: 2000 in box 57 gives
  // 1100 in June and 800 in November.
  const int pourcentage = Mois == 6 ? 55 : Mois == 11 ? 40 : 0;
  Montant = Currency::DepuisEntier(KELFormater::Arrondi(montants[n].EnDouble() * pourcentage / 100));
  return true;
}

// Fills the boxes of an instalment that is being computed. For CA12 a window run proposes the
// amount from the last annual declaration, while an unattended run writes the amounts its caller
// set in MontantTVATotal and MontantCredit.
void TGenerationAcompteTVA::ValeursNouvelAcompte() {
  if (TypeTVADossier == TTypeTVA::ttvaCA12) {
    Currency montant;
    if (FAnnee >= 2015 && !EstDispensePaiement && !EstGenerationAuto && MontantAcompteCA12(FAnnee, FMois, montant)) {
      TRegroupTVA::EcrireTVA("3514_MONTANT", montant);
      // A zero result is written to the box but does not overwrite MontantTVATotal.
      if (montant != Currency()) MontantTVATotal = montant;
    }
    TRegroupTVA::EcrireTexte("3514_DATE", Format("%.2d/%.4d", FMois, FAnnee));
    TRegroupTVA::EcrireTexte("3514_EXIGIBLE", Format("%.2d/%.4d", FMois + 1, FAnnee));
    if (EstDispensePaiement) {
      TRegroupTVA::EcrireTexte("COCHE_EXP", "X");
      TRegroupTVA::EcrireTexte("COMMENT1", "Dispense de paiement");
    }
    if (EstGenerationAuto) {
      if (MontantTVATotal != Currency()) TRegroupTVA::EcrireTVA("3514_MONTANT", MontantTVATotal);
      if (MontantCredit != Currency()) TRegroupTVA::EcrireTVA("CREDIT", MontantCredit);
    }
    if (TVASusp == "S") TRegroupTVA::EcrireTexte("COCHE_SUSPENSION", "X");
  } else if (TypeTVADossier == TTypeTVA::ttvaCA12A) {
    // Integer division maps the months to quarters: May gives (5 - 1) / 3 + 1 = 2, shown as
    // "2ème".
    const int32_t trimestre = (FMois - 1) / 3 + 1;
    const std::string suffixe = trimestre == 1 ? "er" : "ème";
    TRegroupTVA::EcrireTexte("NUM_TRIMESTRE", std::to_string(trimestre) + suffixe);
    TRegroupTVA::EcrireTexte("ANNEE_TRIMESTRE", std::to_string(FAnnee));
    if (EstAnnexe3519) {
      TRegroupTVA::EcrireTexte("NEANT", "X");
      TRegroupTVA::EcrireTexte("PDE_DECL_CA3", Format("%d%s trimestre %.4d", trimestre, suffixe, FAnnee));
    } else if (EstDeclaNeant) {
      TRegroupTVA::EcrireTexte("NEANT", "X");
    }
  }
}

// Brings the stored lines back into the work boxes, over the values set by InitialiserRubriques.
// It ends by keeping the stored amount due in MontantAccompte, which ControlerEcritureAcompte
// compares with the boxes to detect a change.
void TGenerationAcompteTVA::ChargerAcompte() {
  std::unique_ptr<TKELQuery> q =
      RequeteCompta(Format("SELECT LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", FAcCode));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string ref = q->Fields()[0]->AsString();
    if (ref.empty()) continue;
    // A stored box no page of the year shows is kept: storing again rewrites the instalment from these rows.
    TRegroupTVA::AjouterSiAbsente(ref);
    TRegroupTVA::Ecrire(ref, q->Fields()[1]->AsString(), MontantChampTVA(*q->Fields()[2]), MontantChampTVA(*q->Fields()[3]));
  }
  MontantAccompte = TypeTVADossier == TTypeTVA::ttvaCA12 ? CalculerMontantAPayer()
                                                          : TRegroupTVA::TVA("02") - TRegroupTVA::TVA("03");
}

// The amount less the credit, never below zero: 1000 with a credit of 1200 gives 0, with a credit
// of 300 it gives 700.
Currency TGenerationAcompteTVA::CalculerMontantAPayer() {
  const Currency a = TRegroupTVA::TVA("3514_MONTANT") - TRegroupTVA::TVA("CREDIT");
  return a < Currency() ? Currency() : a;
}

void TGenerationAcompteTVA::EnregistrerAcompte() {
  // The former lines and the new ones in one transaction: a failure keeps the stored instalment as it was.
  const std::vector<TBoiteRegroup> boites = TRegroupTVA::Toutes();
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  {
    // The line codes are collected first because the cascade deletion works from a list of codes.
    // The lines are then replaced by the complete set of work boxes, so a box missing from
    // TRegroupTVA at this point is lost from the stored instalment.
    std::unique_ptr<TKELQuery> q = RequeteCompta(Format("SELECT LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", FAcCode));
    TStringList lignes;
    for (q->First(); !q->Eof(); q->Next()) lignes.push_back(q->Fields()[0]->AsString());
    q.reset();
    if (!lignes.empty()) KELRelationsCompta::SuppressionEnCascade("DB_D_COMPTA", "LIGNE_CERFA_TVA", lignes);
  }
  ExecuterCompta(Format("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", FAcCode));
  for (const TBoiteRegroup& b : boites)
    ExecuterCompta(Format("INSERT INTO LIGNE_CERFA_TVA (LCT_REF, LCT_HT, LCT_TVA, LCT_TEXTE, CT_CODE) VALUES (%s, %s, %s, %s, %d)",
                          TexteSQLTVA(b.Ref), ReelSQLTVA(b.HT), ReelSQLTVA(b.TVA), TexteSQLTVA(b.Texte), FAcCode));
  bloc.Valider();
}

// Sets CT_REMB to "O" or "N" so that a later opening knows whether refund pages are needed. The
// first test and the "N" case mark all instalment rows of the month, the second test only the
// current row.
void TGenerationAcompteTVA::MarquerRemboursement() {
  const std::string mois = Format("CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = TRUE", FAnnee, FMois);
  if (EstRemboursementDemande(FMois, FAnnee, 0, 0, false))
    ExecuterCompta("UPDATE CERFA_TVA SET CT_REMB = \"O\" WHERE " + mois);
  else if (EstRemboursementDemande(FMois, FAnnee, 4, 0, false))
    ExecuterCompta(Format("UPDATE CERFA_TVA SET CT_REMB = \"O\" WHERE CT_CODE = %d", FAcCode));
  else
    ExecuterCompta("UPDATE CERFA_TVA SET CT_REMB = \"N\" WHERE " + mois);
}

void TGenerationAcompteTVA::MettreAJourModuleDeclaratif() {
  if (PrevisualisationAuto && !DepuisCompta) return;
  // An amount of 0 or -1 counts as not supplied. If either amount is in that state, both are read
  // again from their boxes, so the amount and the credit passed on come from the same source.
  const auto inconnu = [](Currency M) { return M == Currency() || M == Currency::DepuisEntier(-1); };
  if (inconnu(MontantTVATotal) || inconnu(MontantCredit)) {
    if (TRegroupTVA::Existe("3514_MONTANT")) MontantTVATotal = TRegroupTVA::TVA("3514_MONTANT");
    if (TRegroupTVA::Existe("CREDIT")) MontantCredit = TRegroupTVA::TVA("CREDIT");
  }
  MontantAccompte = CalculerMontantAPayer();
  EnregistrerAcompteModuleDeclaratifTVA(FAnnee, FMois,
                                        {MontantTVATotal, MontantCredit, MontantAccompte, TVASusp, FListeErreur.empty()});
}

// ---- The pages --------------------------------------------------------------------------------------------------------

std::string TGenerationAcompteTVA::TitreGED() const {
  // The title ends with DateAcompte, for example "Acompte TVA 3514 06/2024".
  return Format("Acompte TVA %s ", TypeTVADossier == TTypeTVA::ttvaCA12 ? "3514" : "3525-Bis") + DateAcompte;
}

void TGenerationAcompteTVA::MarquerEdite() {
  ExecuterCompta(Format("UPDATE CERFA_TVA SET CT_EDITE = TRUE WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = TRUE",
                        FAnnee, FMois));
}

void TGenerationAcompteTVA::EnregistrerDAAID(int32_t DAAID) {
  // Nothing is written for an identifier of -1, nor when the instalment row has been deleted and
  // FAcCode is 0.
  if (DAAID == -1 || FAcCode == 0) return;
  ExecuterCompta(Format("UPDATE CERFA_TVA SET CT_DAA_ID = %d WHERE CT_CODE = %d", DAAID, FAcCode));
}

// Retains the code only when it is exactly "TVA;16". PreparerRemboursement uses this as the sign
// that a refund box was met, and ChargerListeEtats clears it at each run.
void TGenerationAcompteTVA::AffilierRubrique(const std::string& Code) {
  if (Code == Format("TVA;%s", "16")) FRubriqueRemb = Code;
}

// True lets the refund request go on, and is returned at once when AffilierRubrique retained no
// box. False comes with a message to the user, for a zero amount or for an exercise end that rules
// the request out.
bool TGenerationAcompteTVA::PreparerRemboursement(double Montant) {
  if (FRubriqueRemb.empty()) return true;
  if (Montant == 0) {
    KelMessageDlg::Afficher("Le montant de la demande de remboursement n'est pas renseigné !", mtWarning, mbOKSeul);
    return false;
  }
  int af = 0, mf = 0, jf = 0;
  DecodeDate(FinExercice(), af, mf, jf);
  // The closing dates concerned are 31 December or 30 November with the November instalment, and
  // 30 June with the June one. They block only CA12, for an instalment of the exercise's closing
  // year or the year after.
  const bool cloture = (jf == 31 && mf == 12 && FMois == 11) || (jf == 30 && mf == 6 && FMois == 6) ||
                       (jf == 30 && mf == 11 && FMois == 11);
  if (TypeTVADossier == TTypeTVA::ttvaCA12 && (FAnnee == af || FAnnee == af + 1) && cloture) {
    KelMessageDlg::Afficher(
        Format("La date de clôture du dossier ne permet pas de déposer une demande de remboursement sur investissement avec "
               "l'acompte de %s %d.\r\nVous devrez porter cette demande sur la déclaration annuelle CA12 3517S !",
               MoisFrancais().at(static_cast<size_t>(FMois - 1)), FAnnee),
        mtWarning, mbOKSeul);
    return false;
  }
  if (FNouvelAcompte) CopierSignataireRemboursementTVA(FAnnee, FMois, -1);
  TRegroupTVA::EcrireTVA("3519_DDRBST", Currency::DepuisDouble(Montant));
  return true;
}

// ---- The payment entry ---------------------------------------------------------------------------------------------

void TGenerationAcompteTVA::SignalerErreur(const std::string& Texte) {
  // An unattended run must not open a dialog, so the message is collected with the dossier code in
  // front, which tells dossiers apart when several are processed.
  if (EstGenerationAuto)
    FListeErreur.push_back("[" + CodeDossierEnCours() + "] " + Texte);
  else
    KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul);
}

// Generates the payment entry only if the amount due differs from MontantAccompte. The conditions
// are evaluated in order: an unchanged amount asks nothing, and the payment date is checked only
// once the user has agreed or EstGenerationEcr is set.
void TGenerationAcompteTVA::ControlerEcritureAcompte() {
  const auto demander = [&] {
    return EstGenerationEcr ||
           KelMessageDlg::Afficher("Le montant de l'acompte a changé.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                   mbYesNo) == mrYes;
  };
  const auto dateValide = [&](const char* Vide) {
    TBoiteRegroup date;
    // If no page has created the signature date box, the entry is dropped without a message.
    if (!TRegroupTVA::Lire("DATE_SIGNATURE", date)) return false;
    TDateTime d = 0;
    if (Trim(date.Texte).empty()) {
      SignalerErreur(Vide);
      return false;
    }
    if (!TryStrToDate(Trim(date.Texte), d)) {
      SignalerErreur("Erreur de syntaxe dans la date : \"format JJ/MM/AAAA\" attendu !");
      return false;
    }
    return true;
  };
  if (TypeTVADossier == TTypeTVA::ttvaCA12) {
    if (CalculerMontantAPayer() != MontantAccompte && demander() && dateValide("Vous devez renseigner la date de paiement!"))
      GenererEcritureAcompte();
  } else if (TypeTVADossier == TTypeTVA::ttvaCA12A) {
    TBoiteRegroup annee;
    Currency montant;
    if (TRegroupTVA::Lire("ANNEE_TRIMESTRE", annee)) {
      int32_t a = 0;
      if (!TryStrToInt(Trim(annee.Texte), a)) {
        SignalerErreur("Erreur de syntaxe pour l'année : \"format AAAA\" attendu !");
        return;
      }
      montant = TRegroupTVA::TVA("02");
    }
    if (TRegroupTVA::Existe("03") && MontantAccompte != montant - TRegroupTVA::TVA("03") && demander() &&
        dateValide("Vous devez renseigner la date de paiement !"))
      GenererEcritureAcompte();
  }
}

void TGenerationAcompteTVA::GenererEcritureAcompte() {
  const std::string parametre = Trim(ObtenirParamTVA("TP_CPT_ACOMPTES", EnregParamTVADossier, EnregParamTVACommun));
  if (parametre.empty()) {
    SignalerErreur("Vos paramètres de transfert ne sont pas renseignés correctement !");
    return;
  }
  const std::string compteAcomptes = CompleterZerosCompte(parametre);
  if (RequeteCompta("SELECT JNL_CODE FROM JOURNAL WHERE JNL_NATURE = 3")->Eof()) {
    SignalerErreur("Il n'existe aucun journal de trésorerie !");
    return;
  }
  const Currency montant = TypeTVADossier == TTypeTVA::ttvaCA12 ? CalculerMontantAPayer()
                                                                 : TRegroupTVA::TVA("02") - TRegroupTVA::TVA("03");
  // StrToDate throws on an invalid text. ControlerEcritureAcompte has checked this same box
  // beforehand, and any new caller has to do so too.
  const TDateTime date = StrToDate(Trim(TRegroupTVA::Texte("DATE_SIGNATURE")));
  // Also stops negative amounts, which only the subtraction of boxes 02 and 03 can produce: 500
  // less 700 gives -200.
  if (montant <= Currency()) {
    SignalerErreur("L'acompte est égal à zéro, aucune écriture à générer !");
    return;
  }
  MontantAccompte = montant;
  int a = 0, m = 0, j = 0;
  DecodeDate(date, a, m, j);
  // The reference takes its month from the payment date, not from the instalment: an instalment of
  // 06/2024 paid on 15/07/2024 gets "ORI_RTVA_ACOMPTE_07/2024".
  const std::string reference = Format("ORI_RTVA_ACOMPTE_%.2d/%.4d", m, a);
  const std::string libelle = Format("TVA : acompte de %.2d/%.4d", m, a);

  TGenererEcritureAssistant g;
  g.SetFctCode("RTVA");
  g.SousTitre = libelle;
  g.DateEdition = date;
  // The entry number is looked up by that reference, so a second run with a payment date in the
  // same month finds the entry of the first.
  g.NumeroEcritureEuro = ChercherEcritureParReference(reference, true);

  // Unattended, the default bank's journal; from a window, the treasury journal the user chose.
  std::string journal;
  if (EstGenerationAuto) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", Format("SELECT JNL_CODE FROM BANQUE WHERE BQE_CODE = %d", DataModuleBDDCommun().EnregDossier().BQE_CODE));
    if (!q->Eof()) journal = Trim(q->Fields()[0]->AsString());
  } else if (!ChoisirJournal || !ChoisirJournal(journal)) {
    return;
  }
  std::string tresorerie;
  if (!journal.empty()) {
    // The treasury account is the one attached to the journal in JNL_CF0. It stays empty when no
    // journal was found, and the test below covers both cases.
    std::unique_ptr<TKELQuery> q = RequeteCompta("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + TexteSQLTVA(journal));
    if (!q->Eof()) tresorerie = Trim(q->Fields()[0]->AsString());
  }
  if (tresorerie.empty()) {
    if (EstGenerationAuto) {
      SignalerErreur("Aucun code journal n'est renseigné pour la banque par défaut");
      return;
    }
    // A journal without its account: the user picks one of the bank accounts.
    if (!ChoisirCompteTresorerie || !ChoisirCompteTresorerie(tresorerie)) return;
    tresorerie = Trim(tresorerie);
    if (tresorerie.empty()) return;
  }

  g.InitEcriture(a, m, MonnaieDossier(), journal, false, reference);
  // Two lines carry the same amount in opposite columns, the instalment account against the
  // treasury account, so the entry balances.
  g.AjouterLigne(j, "", libelle, montant, Currency(), compteAcomptes, "", 0, "", "", -1);
  g.AjouterLigne(j, "", libelle, Currency(), montant, tresorerie, "", 0, "", "", -1);
  if (g.NombreEcritureAGenerer() == 0) {
    SignalerErreur("Aucune écriture à générer !");
    return;
  }
  if (EstGenerationAuto) {
    g.GenerationAuto = true;
    g.AfficherMessageTermine = false;
    std::unique_ptr<TORIGenRetour> retour = g.GenererSansPrevisualisation(true);
    if (g.ListeErreur)
      for (const std::string& e : *g.ListeErreur) FListeErreur.push_back("[" + CodeDossierEnCours() + "] " + e);
  } else {
    // The user posts the entry from its preview, or leaves it.
    g.Previsualiser();
  }
  // The instalment is marked as posted only if the generator reports a transfer. A preview the
  // user leaves without posting does not set CT_COMPTA.
  if (g.Transfert()) ExecuterCompta(Format("UPDATE CERFA_TVA SET CT_COMPTA = TRUE WHERE CT_CODE = %d", FAcCode));
}

}  // namespace kel
