// The booklet page of `kel_demo sorties` (see SortiePlaquette.h).
#include "demo/SortiePlaquette.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "demo/OutilsDemo.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_GenerationChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"
#include "reports/qt/TexteRicheQt.h"
#include "structures/U_BaseLivree.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEtat = "DEMO_CRS";
constexpr const char* kScript = "PLAQUETTE_DEMO.sql";
constexpr const char* kMiseEnPage = "PLAQUETTE_DEMO.vre";

std::string Joindre(const TStringList& Lignes) {
  std::string texte;
  for (const std::string& l : Lignes) texte += (texte.empty() ? "" : " ; ") + l;
  return texte;
}

// The generation screen as the demo stands in for it: nothing to ask, any warning or error ends the page, a
// blocking control too; the preview prints the documents instead of showing them.
class TEcranDemo : public IEcranGeneration {
public:
  TEcranDemo(TGenerationES& Generation, TGenerationED& GenerationED, const TOptionsGeneration& Options, fs::path Pdf)
      : G(Generation), ED(GenerationED), O(Options), FPdf(std::move(Pdf)) {}

  void Avertir(const std::string& Message) override { throw EKELException("kel_demo", "Plaquette : " + Message); }
  // The account-control report is a window's; the run goes on whatever it would show, as the screen's does.
  void ControlerComptes() override {}
  bool AfficherErreurs(const TStringList& Lignes, bool) override {
    throw EKELException("kel_demo", "Erreurs/Avertissements survenues lors de la génération : " + Joindre(Lignes));
  }
  bool AfficherControles(const TResultatControlesPlaquette& R) override {
    if (R.ControleBloquant || R.NbBloquants > 0) throw EKELException("kel_demo", "Plaquette : " + R.LigneNombre);
    return true;
  }
  bool Previsualiser(const TDocumentsPlaquette& D, bool, std::string& DernierDocument) override {
    Imprimer(D);
    if (!D.NomEtats.empty()) DernierDocument = D.NomEtats.back();
    return false;
  }

  int32_t Pages = 0;

private:
  void Imprimer(const TDocumentsPlaquette& D);

  TGenerationES& G;
  TGenerationED& ED;
  TOptionsGeneration O;
  fs::path FPdf;
};

// The page's one document printed into the PDF as the preview prints a state: a computed detail statement's
// rows written just before it, its layout read on its table of the temporary base, the booklet's own fields,
// then the dossier's.
void TEcranDemo::Imprimer(const TDocumentsPlaquette& D) {
  if (D.ListeEtats.size() != 1 || D.PremierPagine != 0 || D.ListeEtaCodeSel.size() != 1)
    throw EKELException("kel_demo", "Plaquette : un seul état attendu, " + std::to_string(D.ListeEtats.size()) +
                                        " document(s) : " + Joindre(D.NomEtats));
  const std::string& entree = D.ListeEtats.front();
  const std::string& code = D.ListeEtaCodeSel.front();
  if (EtatDetail(code) && !EtatDetailSaisi(code, O.Npc)) {
    CalculerEtatDetail(ED, code, O.Npc, O.Langue);
    DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
  }
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");

  const size_t pv = entree.find(';');
  const std::string source = entree.substr(0, pv);
  const std::string reste = pv == std::string::npos ? std::string() : entree.substr(pv + 1);
  // The printer outlives the engine that prints through it.
  TWPPDFPrinterOrientable pdf(FPdf.string());
  TImpressionVRE e;
  e.SetFichierSource(source);
  TContexteChampsPlaquette contexte;
  contexte.TitreCourant = D.NomEtats.front();
  contexte.Millesime = O.Millesime;
  for (int32_t i = 0; i < O.NbPeriodes; ++i)
    contexte.Periodes.emplace_back(O.Periodes[static_cast<size_t>(i)].Deb, O.Periodes[static_cast<size_t>(i)].Fin);
  contexte.Regroupement = O.Regroupement;
  e.SurEvaluerDynas = [this, &contexte](TCChampDynamique& Champ) {
    std::string valeur;
    if (ValeurChampPlaquette(Champ.Code(), contexte, valeur)) Champ.SetEnChaine(valeur);
    else RemplirChampDynamiqueDossier(Champ, G.Periodes(), G.Monnaie());
  };
  e.SurEvaluerCommentaires = e.SurEvaluerDynas;
  e.SurRefsNonTrouvees = [this](const std::string& Texte) { return G.CalcFonction(Texte).EnDouble() / 10000; };
  e.Charger();
  if (pv != std::string::npos) {
    const size_t p2 = reste.find(';');
    e.ModifierAccesBDD(reste.substr(0, p2), p2 == std::string::npos ? std::string() : reste.substr(p2 + 1));
  }
  e.UtiliseVREIndex = !e.FDP();
  e.InitialiserSourceDeDonnees();
  RemplacerEditeur(e, NomEditeurPlaquette());

  e.SetWPPDFPrinterInterne(&pdf);
  e.DestImp = diPDF;
  e.Imprimer(nullptr, "");
  Pages = e.NbPagesReel();
}

}  // namespace

void InstallerBasesPlaquette(const fs::path& Travail, const fs::path& Base, const fs::path& Configuration) {
  const fs::path livrees = Travail / "prog" / "Base";
  for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"}) GenererBaseLivree((Base / nom).string(), livrees.string());
  fs::create_directories(Travail / "commun");
  CreerBaseDepuisStructure((livrees / "DB_C_PLAQPERS.STRUCT").string(), (Travail / "commun" / "C_PLAQPERS.MDB").string());
  // The statements folder, named in the configuration file as an installation names it.
  const fs::path etats = Travail / "prog" / "Etats";
  fs::create_directories(etats);
  std::ofstream flux(Configuration, std::ios::binary | std::ios::app);
  flux << "RepEtat=" << etats.string() << "\r\n";
  flux.close();
  if (!flux) throw EKELException("kel_demo", "Impossible d'écrire le fichier \"" + Configuration.string() + "\"");
}

std::string GenererPagePlaquette(const fs::path& Travail, const fs::path& Exemples, const fs::path& Sorties) {
  InstallerRessourcesQt();
  InstallerImpressionVREQt();
  // A page of an earlier run never stands for this one.
  const fs::path pdf = Sorties / "plaquette.pdf", provisoire = Sorties / "plaquette.pdf.tmp";
  std::error_code ec;
  for (const fs::path& f : {pdf, provisoire}) fs::remove(f, ec);
  // The statement and its groupings in the firm's base, before the booklet bases are opened (again).
  DataModuleBDDPlaq().FermerCommun();
  ExecuterScript(Travail / "commun" / ("C_PLAQ" + RadicalPlaquetteEnregistre() + ".MDB"), LireTexte(Exemples / kScript), kScript);
  const TBasesPlaquetteOuvertes bases;
  TDataModuleBDDPlaq& plaquette = bases.Plaquette;
  // Its layout in the firm's booklet folder, where the documents list looks after the dossier's folder.
  if (ParametrageCommun().RepEtat.empty())
    throw EKELException("kel_demo", "La configuration ne nomme pas de répertoire des états (RepEtat)");
  const fs::path miseEnPage = fs::path(plaquette.RepertoirePlaquettePerso()) / kMiseEnPage;
  fs::create_directories(miseEnPage.parent_path());
  fs::copy_file(Exemples / kMiseEnPage, miseEnPage, fs::copy_options::overwrite_existing);

  // The screen's options on opening: the exercise as period 1, alone; its year as the form year; the general
  // accounts centralised; no grouping, no analytic section, no cover page or summary.
  TOptionsGeneration options;
  options.Periodes[0] = {DebutExercice(), FinExercice()};
  options.NbPeriodes = 1;
  options.Millesime = FormatDateTime("yyyy", FinExercice());
  options.CentraliserG = true;

  // The state added from the firm's base, as "Rechercher..." adds it to the working list.
  CreerTableEtatsSel();
  TBibliothequeEnchainements bibliotheque;
  TCriteresPlaquette criteres = CriteresDossierEnCours();
  criteres.RepEtats = ParametrageCommun().RepEtat;
  criteres.Millesime = options.Millesime;
  bibliotheque.Charger(criteres);
  TSelectionEtats selection(bibliotheque);
  if (selection.AjouterEtatsRecherches({kEtat}, true).empty())
    throw EKELException("kel_demo", std::string("L'état ") + kEtat + " n'est pas dans la base de plaquette du cabinet");

  TGenerationES generation;
  TGenerationED generationED("TMP_ED");
  generationED.SetGenerationES(&generation);
  TEcranDemo ecran(generation, generationED, options, provisoire);
  TLancementGeneration lancement(ecran, generation);
  TStringList tampons{"", ""};
  try {
    lancement.Valider(options, tampons);
    if (ecran.Pages == 0 || !fs::exists(provisoire))
      throw EKELException("kel_demo", "La page de plaquette n'a pas été imprimée");
  } catch (...) {
    fs::remove(provisoire, ec);
    throw;
  }
  fs::rename(provisoire, pdf);

  // What was printed: the rows of the statement's table, the groupings' titles with their amounts in order.
  std::string titres;
  int32_t regroupements = 0, comptes = 0;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_TEMP", "SELECT INTITULE, N, DETAIL FROM TMP_ED ORDER BY VRE_NUM");
    for (q->First(); !q->Eof(); q->Next()) {
      if (q->FieldByName("DETAIL").AsBoolean()) {
        ++comptes;
        continue;
      }
      ++regroupements;
      titres += (titres.empty() ? "" : " ; ") + q->FieldByName("INTITULE").AsString() + " " +
                FloatToStrFixe(q->FieldByName("N").AsCurrency().EnDouble(), 2);
    }
  }
  std::string libelle;
  {
    TKELTable* t = plaquette.TrouverTableEtat(kEtat);
    if (t != nullptr) libelle = t->FieldByName("ETA_LIB").AsString();
  }
  return libelle + ", " + std::to_string(ecran.Pages) + " page(s), " + std::to_string(regroupements) +
         " regroupements : " + titres + ", " + std::to_string(comptes) + " comptes (plaquette.pdf)";
}

}  // namespace kel::demo
