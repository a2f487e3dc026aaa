// The booklet screen's chain library and selection list (see U_BibliothequeEnchainements.h).
#include "booklet/screen/U_BibliothequeEnchainements.h"

#include <algorithm>
#include <map>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ConnexionCollaborateur.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/LiaisonExcel.h"

namespace kel {

namespace {

// The layouts of one 2072 form's detail pages a civil property company files apart.
const char* const kDetails2072[] = {"2072CA1#3_DET1-1.vre",  "2072CA1#3_DET2-1.vre", "2072SCA2#3_DET1-1.vre",
                                    "2072SCA2#3_DET2-1.vre", "2072SCA2#3-1.vre",     "2072CA8#1_DET1-1.vre",
                                    "2072CA8#1_DET2-1.vre",  "2072CA8#2-1.vre",      "2072CA1#4-1.vre",
                                    "2072CA1#4_DET1-1.vre"};

std::string Champ(TMemTable& T, const char* Nom) {
  TField* f = T.FindField(Nom);
  return f == nullptr ? std::string() : f->AsString();
}
bool Booleen(TMemTable& T, const char* Nom) {
  TField* f = T.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// A hit leaves the table on the found row, and callers rely on it: ColonnesEtatEnchainement and
// AjouterEtatsRecherches read the columns right after. A table that is not active finds nothing.
bool Trouve(TMemTable& T, const std::string& Code) { return T.Active() && T.FindKey({Variant(Code)}); }

}  // namespace

// Fills only what depends on the dossier. RepEtats, Millesime, TousRegimes and UniquementPerso
// keep their initial values, so the caller sets them before the tree is built; EtatPasseMillesime
// makes its path from the first two.
TCriteresPlaquette CriteresDossierEnCours() {
  TCriteresPlaquette c;
  c.Imposition = ImpositionDossier();
  c.RegimeFiscal = RegimeFiscalDossier();
  c.PlanReference = PlanReferenceDossier();
  c.MereIntegree = EstMereIntegree();
  c.FilleIntegree = EstFilialeIntegree();
  c.Npc = DossierSousNPC();
  return c;
}

// A personal state hides the delivered one of the same code, and Edi can be true only for a
// delivered state. An unknown code returns a label but no criteria: EtatPasseFiltreRegime then
// refuses it, so it appears in the tree only under TousRegimes. An empty code returns a blank
// record without that label.
TEtatEnchainement ColonnesEtatEnchainement(const std::string& EtaCode, TMemTable& Perso, TMemTable& Standard) {
  TEtatEnchainement e;
  e.EtaCode = EtaCode;
  if (EtaCode.empty()) return e;
  const bool perso = Trouve(Perso, EtaCode);
  const bool standard = !perso && Trouve(Standard, EtaCode);
  if (!perso && !standard) {
    e.Lib = "ETAT INTROUVABLE !";
    return e;
  }
  TMemTable& t = perso ? Perso : Standard;
  e.Lib = Champ(t, "ETA_LIB");
  e.Vre = Champ(t, "ETA_VRE");
  e.VreNpc = Champ(t, "ETA_VRE_NPC");
  e.Imp = Champ(t, "ETA_IMP");
  e.Rf = Champ(t, "ETA_RF");
  e.If = Champ(t, "ETA_IF");
  e.PrCode = Champ(t, "PR_CODE");
  e.Maitre = Champ(t, "ETA_MAITRE");
  e.Mil = Booleen(t, "ETA_MIL");
  e.Edi = standard && Booleen(t, "ETA_EDI");
  return e;
}

// All four criteria must hold; "*" accepts any dossier and an empty column accepts none. A state
// with Rf "RS" also suits the regime "SS", but not the reverse. PrCode is searched as text for the
// reference plan, so "AB,CD" accepts the plan "CD".
bool EtatPasseFiltreRegime(const TEtatEnchainement& Etat, const TCriteresPlaquette& C) {
  const bool imp = Etat.Imp == "*" || (!Etat.Imp.empty() && C.Imposition != '\0' && Etat.Imp == std::string(1, C.Imposition));
  const bool rf = Etat.Rf == "*" || (!Etat.Rf.empty() && Etat.Rf == C.RegimeFiscal) ||
                  (Etat.Rf == "RS" && C.RegimeFiscal == "SS");
  const bool integ = Etat.If == "*" || (Etat.If == "O" && C.MereIntegree) || (Etat.If == "N" && C.FilleIntegree);
  const bool plan = Etat.PrCode == "*" ||
                    (!Etat.PrCode.empty() && !C.PlanReference.empty() && Etat.PrCode.find(C.PlanReference) != std::string::npos);
  return imp && rf && integ && plan;
}

std::string LayoutEtat(const TEtatEnchainement& Etat, bool Npc) {
  return Npc && !Etat.VreNpc.empty() ? Etat.VreNpc : Etat.Vre;
}

// A blank ETA_VRE raises the error even when ETA_VRE_NPC is filled. ETA_VRE_NPC goes through
// FindField because the table may lack that column; a missing or blank one falls back to ETA_VRE
// in LayoutEtat.
std::string LayoutEditeurEtat(const std::string& EtaCode, bool Npc) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableEtat(EtaCode);
  if (t == nullptr || Trim(t->FieldByName("ETA_VRE").AsString()).empty()) throw EGestion("Etat non paramétré !");
  TEtatEnchainement e;
  e.Vre = Trim(t->FieldByName("ETA_VRE").AsString());
  e.VreNpc = t->FindField("ETA_VRE_NPC") == nullptr ? std::string() : Trim(t->FieldByName("ETA_VRE_NPC").AsString());
  return LayoutEtat(e, Npc);
}

void OuvrirEditeurEtat(const std::string& EtaCode, bool Npc, const std::string& Millesime) {
  try {
    OuvrirDocumentExcel(LayoutEditeurEtat(EtaCode, Npc), Millesime);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
  } catch (const EFinProcessus&) {
    // This handler has to stay above the std::exception one, which could otherwise turn the end of
    // the process into an error box. Other failures stop here in a message, so the caller does not
    // learn that nothing was opened.
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// Only a state marked Mil whose layout does not start with "*" is tested. Its file must exist in
// the year's folder, for example RepEtats/2024/X.vre, under the name LayoutEtat picks for Npc;
// otherwise the state is left out of the tree.
bool EtatPasseMillesime(const TEtatEnchainement& Etat, const TCriteresPlaquette& C) {
  if (!Etat.Mil || Etat.Vre.rfind('*', 0) == 0) return true;
  return KELFichier::Existe(
      KELFichier::TrouverSansCasse(C.RepEtats + "/" + C.Millesime + "/" + LayoutEtat(Etat, C.Npc)));
}

// ---- The library --------------------------------------------------------------------------------------------

struct TBibliothequeEnchainements::TDonnees {
  TMemTable Perso, Standard;
};

TBibliothequeEnchainements::TBibliothequeEnchainements() : D(std::make_unique<TDonnees>()) {}
// Defined here because the unique_ptr can destroy TDonnees only where that type is complete.
TBibliothequeEnchainements::~TBibliothequeEnchainements() = default;

TMemTable& TBibliothequeEnchainements::EtatsPerso() const { return D->Perso; }
TMemTable& TBibliothequeEnchainements::EtatsStandard() const { return D->Standard; }

// The tables are loaded before the tree is built from them. After a change of criteria alone,
// ConstruireArbre can be called by itself, as it does not reload them.
void TBibliothequeEnchainements::Charger(const TCriteresPlaquette& Criteres) {
  DataModuleBDDPlaq().ChargerTablesEtats(D->Perso, D->Standard);
  ConstruireArbre(Criteres);
}

// The personal table is returned as it is; the delivered one carries a filter until FinRecherche
// is called, so the two calls go in pairs. The filter holds copies of plan and restreint, so a
// later change of FCriteres does not reach it. When restreint is true, states marked ETA_EDI are
// hidden too, a null mark counting as unmarked.
TMemTable& TBibliothequeEnchainements::OffreRecherche(bool BasePerso) {
  if (BasePerso) return D->Perso;
  const std::string plan = FCriteres.PlanReference;
  const bool restreint = DataModuleBDDCommun().ModeAccesClient() && !ConnexionCollaborateur().AccesCollabComptaEntWeb();
  D->Standard.SetOnFilterRecord([plan, restreint](TMemTable& T, bool& Accepte) {
    const std::string pr = Trim(T.FieldByName("PR_CODE").AsString());
    Accepte = pr == "*" || (!plan.empty() && pr.find(plan) != std::string::npos);
    if (Accepte && restreint) {
      const TField& edi = T.FieldByName("ETA_EDI");
      Accepte = edi.IsNull() || !edi.AsBoolean();
    }
  });
  D->Standard.SetFiltered(true);
  return D->Standard;
}

void TBibliothequeEnchainements::FinRecherche() {
  D->Standard.SetFiltered(false);
  D->Standard.SetOnFilterRecord(nullptr);
}

bool TBibliothequeEnchainements::ChercherEtat(const std::string& EtaCode) const {
  // "Uniquement les états perso." narrows what the tree offers, not what a model holds: a delivered state stays
  // in the list, or a save of the model would lose its line.
  return Trouve(D->Perso, EtaCode) || Trouve(D->Standard, EtaCode);
}

TEtatEnchainement TBibliothequeEnchainements::Etat(const std::string& EtaCode) const {
  return ColonnesEtatEnchainement(EtaCode, D->Perso, D->Standard);
}

namespace {

// The chains of one base (those whose label starts with a lower-case "x" are hidden) and their states, in
// EE_ORDRE order.
struct TEnchainementLu {
  std::string Code, Libelle;
  std::vector<std::string> Etats;
};
std::vector<TEnchainementLu> LireEnchainements(TKELDataBase& Base) {
  std::vector<TEnchainementLu> liste;
  std::map<std::string, size_t> index;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT ENC_CODE, ENC_LIB FROM ENCHAINEMENT ORDER BY ENC_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string lib = q->FieldByName("ENC_LIB").AsString();
      if (lib.rfind('x', 0) == 0) continue;
      index[q->FieldByName("ENC_CODE").AsString()] = liste.size();
      liste.push_back({q->FieldByName("ENC_CODE").AsString(), lib, {}});
    }
  }
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Base, "SELECT ENC_CODE, ETA_CODE FROM ETAT_ENCHAINEMENT ORDER BY ENC_CODE, EE_ORDRE");
  for (; !q->Eof(); q->Next()) {
    auto it = index.find(q->FieldByName("ENC_CODE").AsString());
    if (it != index.end()) liste[it->second].Etats.push_back(q->FieldByName("ETA_CODE").AsString());
  }
  return liste;
}

void AjouterMaitres(TMemTable& T, std::set<std::string>& Maitres) {
  if (!T.Active()) return;
  for (T.First(); !T.Eof(); T.Next()) {
    const std::string m = Champ(T, "ETA_MAITRE");
    if (!m.empty()) Maitres.insert(m);
  }
}

}  // namespace

// The personal pass must come first: it fills codesPerso, which the second pass uses to skip
// delivered chains of the same code. All lists are cleared because the Indice values start again
// at 0, so node pointers and indices kept from an earlier tree are no longer valid.
void TBibliothequeEnchainements::ConstruireArbre(const TCriteresPlaquette& Criteres) {
  FCriteres = Criteres;
  FArbre.clear();
  FListeEtaCode.clear();
  FIndexPers.clear();
  FListeIllimite.clear();
  FSupplementaires.clear();
  std::set<std::string> maitres;
  AjouterMaitres(D->Perso, maitres);
  if (!Criteres.UniquementPerso) AjouterMaitres(D->Standard, maitres);
  std::set<std::string> codesPerso;
  AjouterEnchainements(true, maitres, codesPerso);
  if (!Criteres.UniquementPerso) AjouterEnchainements(false, maitres, codesPerso);
}

// A node's Indice is its position in FListeEtaCode, which gets its entry at the same moment. A
// delivered chain A with states S1 and S2, S1 being a master, gives "*A", "S1", "£S1", "S2" at 0
// to 3. The prefixes keep chains and supplementary nodes apart from plain state codes.
void TBibliothequeEnchainements::AjouterEnchainements(bool Perso, const std::set<std::string>& Maitres,
                                                      std::set<std::string>& codesPerso) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (const TEnchainementLu& enc : LireEnchainements(Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR())) {
    if (Perso) {
      // Recorded before the states are filtered, so a personal chain hides the delivered one even
      // if none of its own states is kept.
      codesPerso.insert(enc.Code);
    } else if (codesPerso.count(enc.Code) != 0) {
      continue;
    }
    TNoeudEnch chaine;
    chaine.Type = tneEnchainement;
    chaine.Libelle = enc.Libelle;
    chaine.Perso = Perso;
    chaine.Indice = static_cast<int32_t>(FListeEtaCode.size());
    FListeEtaCode.push_back("*" + enc.Code);
    for (const std::string& code : enc.Etats) {
      const TEtatEnchainement e = Etat(code);
      if (!FCriteres.TousRegimes && !EtatPasseFiltreRegime(e, FCriteres)) continue;
      if (!EtatPasseMillesime(e, FCriteres)) continue;
      TNoeudEnch n;
      n.Type = tneEtat;
      n.Libelle = e.Lib;
      n.Edi = e.Edi;
      n.Indice = static_cast<int32_t>(FListeEtaCode.size());
      FListeEtaCode.push_back(code);
      if (!Perso && Maitres.count(code) != 0) {
        TNoeudEnch s;
        s.Type = tneSupplementaires;
        s.Libelle = "Etats supplémentaires";
        s.Indice = static_cast<int32_t>(FListeEtaCode.size());
        FListeEtaCode.push_back("£" + code);
        n.Enfants.push_back(std::move(s));
      }
      chaine.Enfants.push_back(std::move(n));
    }
    if (chaine.Enfants.empty()) {
      // With no state kept, the chain's entry is still the last one, so removing it keeps the
      // indices continuous for the next chain.
      FListeEtaCode.pop_back();
      continue;
    }
    if (Perso) FIndexPers.insert(chaine.Indice);
    FArbre.push_back(std::move(chaine));
  }
}

namespace {
// Depth-first search. PereTrouve is written only on a hit, so Parent returns null both for a chain
// at the root and for an index that no node has.
const TNoeudEnch* ChercherNoeud(const std::vector<TNoeudEnch>& Noeuds, int32_t Indice, const TNoeudEnch* Pere,
                                const TNoeudEnch** PereTrouve) {
  for (const TNoeudEnch& n : Noeuds) {
    if (n.Indice == Indice) {
      if (PereTrouve != nullptr) *PereTrouve = Pere;
      return &n;
    }
    if (const TNoeudEnch* r = ChercherNoeud(n.Enfants, Indice, &n, PereTrouve)) return r;
  }
  return nullptr;
}
}  // namespace

const TNoeudEnch* TBibliothequeEnchainements::Noeud(int32_t Indice) const {
  return ChercherNoeud(FArbre, Indice, nullptr, nullptr);
}
const TNoeudEnch* TBibliothequeEnchainements::Parent(int32_t Indice) const {
  const TNoeudEnch* pere = nullptr;
  ChercherNoeud(FArbre, Indice, nullptr, &pere);
  return pere;
}

// This list is numbered from 0, apart from the tree: FListeIllimite and FSupplementaires grow
// together, so a node's Indice is its position in both. Each call replaces the previous list, and
// the images of TSelectionEtats follow only once ActualiserImagesArbre has run again.
void TBibliothequeEnchainements::ChargerEtatsSupplementaires(const std::string& Maitre, const std::string& Enchainement) {
  TrouverTableEtatVerifiee(Maitre, false);
  FSupplementaires.clear();
  FListeIllimite.clear();
  const std::string requete = "SELECT ETA_CODE, ETA_LIB, ETA_EDI, ETA_VRE FROM ETAT WHERE ETA_MAITRE = " +
                              KELValSQLJet::Instance().Texte(Maitre) + " ORDER BY ETA_INDICE, ETA_CODE";
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  const bool sci2072 = FCriteres.PlanReference == "SCI" && Enchainement == "SCI_2072";
  for (bool perso : {true, false}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(), requete);
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("ETA_CODE").AsString();
      if (!perso) {
        // The personal base is read first, so its states win over delivered ones of the same code.
        // The 2072 exclusion below touches delivered states only.
        if (std::find(FListeIllimite.begin(), FListeIllimite.end(), code) != FListeIllimite.end()) continue;
        const std::string vre = q->FieldByName("ETA_VRE").AsString();
        if (sci2072 && std::find(std::begin(kDetails2072), std::end(kDetails2072), vre) != std::end(kDetails2072))
          continue;
      }
      TNoeudEnch n;
      n.Type = tneEtat;
      n.Libelle = q->FieldByName("ETA_LIB").AsString();
      n.Edi = !perso && !q->FieldByName("ETA_EDI").IsNull() && q->FieldByName("ETA_EDI").AsBoolean();
      n.Indice = static_cast<int32_t>(FListeIllimite.size());
      FListeIllimite.push_back(code);
      FSupplementaires.push_back(std::move(n));
    }
  }
}

// ---- The selection list ---------------------------------------------------------------------------------------

TSelectionEtats::TSelectionEtats(TBibliothequeEnchainements& Bibliotheque) : B(Bibliotheque) {
  FTable = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "TES_ORDRE", true, mcComplet);
}
TSelectionEtats::~TSelectionEtats() = default;

// Opens the table on first use and creates TMP_ETATS_SEL when the temporary database lacks it.
// Methods go through here and not straight to FTable, which may still be closed.
TKELTable& TSelectionEtats::Table() const {
  if (!FTable->Active()) {
    if (!plaquette::BaseTemp().StructureTableExiste("TMP_ETATS_SEL")) DeclarerTableEtatsSel();
    FTable->Open();
  }
  return *FTable;
}

// FSelectionnes is the set of state codes present in the table, from which the images are drawn.
// It is rebuilt in full, then the cursor goes back to its row if that row still exists.
void TSelectionEtats::RelireSelection() {
  FSelectionnes.clear();
  TKELTable& t = Table();
  const TBookmark b = t.GetBookmark();
  for (t.First(); !t.Eof(); t.Next()) FSelectionnes.insert(t.FieldByName("ETA_CODE").AsString());
  if (t.BookmarkValid(b)) t.GotoBookmark(b);
}

// Unlike RetirerTout, this does not look at ModeleDossier and leaves ModeleModifie alone, so
// emptying the list this way does not count as an edit of the model.
void TSelectionEtats::Vider() {
  TKELTable& t = Table();
  t.First();
  while (!t.IsEmpty()) t.Delete();
  FSelectionnes.clear();
  ActualiserImagesArbre();
}

// -1 for an empty list makes the first addition, which increments before writing, take order 0.
// premier lets the first row set the value whatever it is, so negative orders are handled too.
int32_t TSelectionEtats::DernierOrdre() const {
  TKELTable& t = Table();
  if (t.IsEmpty()) return -1;
  int32_t ordre = 0;
  bool premier = true;
  const TBookmark b = t.GetBookmark();
  for (t.First(); !t.Eof(); t.Next()) {
    const int32_t o = t.FieldByName("TES_ORDRE").AsInteger();
    if (premier || o > ordre) ordre = o;
    premier = false;
  }
  if (t.BookmarkValid(b)) t.GotoBookmark(b);
  return ordre;
}

// The caller gives an order already incremented and refreshes the images afterwards. There is no
// test for a code already listed: one state may have several rows.
void TSelectionEtats::Ajouter(const std::string& EtaCode, const std::string& Libelle, int32_t Ordre) {
  TKELTable& t = Table();
  t.Append();
  t.FieldByName("ETA_CODE").SetAsString(EtaCode);
  t.FieldByName("TES_SELECT").SetAsBoolean(true);
  t.FieldByName("TES_SOMMAIRE").SetAsBoolean(true);
  t.FieldByName("TES_LIB").SetAsString(Libelle);
  t.FieldByName("TES_PAGE").SetAsInteger(-1);
  t.FieldByName("TES_NB_PAGES").SetAsInteger(-1);
  t.FieldByName("TES_ORDRE").SetAsInteger(Ordre);
  t.FieldByName("ETA_EDI").SetAsBoolean(EtatEstEDI(EtaCode));
  t.Post();
  FSelectionnes.insert(EtaCode);
  ModeleModifie = true;
}

void TSelectionEtats::AjouterLigne(const TLigneSelectionModele& L) {
  AjouterLigneEtatsSel(Table(), L);
  FSelectionnes.insert(L.EtaCode);
}

// Ordre is raised in place for each row added, so the states of a chain get consecutive orders:
// with 4 as the last, three states take 5, 6 and 7. Taking a state out removes all its rows and
// leaves Ordre unchanged.
void TSelectionEtats::BasculerEtatSelection(const std::string& EtaCode, const std::string& Libelle, bool Selectionner,
                                            int32_t& Ordre) {
  if (Selectionner) {
    Ajouter(EtaCode, Libelle, ++Ordre);
    return;
  }
  TKELTable& t = Table();
  for (t.First(); !t.Eof();) {
    if (t.FieldByName("ETA_CODE").AsString() == EtaCode) {
      // Delete leaves the cursor on the following row, so Next is called only when nothing was
      // deleted; otherwise a row would be skipped.
      t.Delete();
      ModeleModifie = true;
    } else {
      t.Next();
    }
  }
  FSelectionnes.erase(EtaCode);
}

namespace {
int32_t ImageSelection(bool Selectionne, bool Edi, bool Racine) {
  if (Selectionne) return Edi ? inEDISelectionne : inSelectionne;
  if (Racine) return inEnchainement;
  return Edi ? inEtatEDI : inEtat;
}
}  // namespace

int32_t TSelectionEtats::ImageNoeud(int32_t Indice) const {
  if (Indice >= 0 && static_cast<size_t>(Indice) < FImages.size()) return FImages[static_cast<size_t>(Indice)];
  const TNoeudEnch* n = B.Noeud(Indice);
  if (n == nullptr) return inEtat;
  if (n->Type == tneSupplementaires) return inSupplementaires;
  return ImageSelection(false, n->Edi, n->Type == tneEnchainement);
}

int32_t TSelectionEtats::ImageSupplementaire(int32_t Indice) const {
  if (Indice >= 0 && static_cast<size_t>(Indice) < FImagesSupp.size()) return FImagesSupp[static_cast<size_t>(Indice)];
  return inEnchainement;
}

// Rebuilds both image lists from FSelectionnes, so it must run after a change of the selection or
// of the tree. Chains are drawn unselected here, even when all their states are listed.
void TSelectionEtats::ActualiserImagesArbre() {
  const TStringList& codes = B.ListeEtaCode();
  FImages.assign(codes.size(), inEtat);
  for (size_t i = 0; i < codes.size(); ++i) {
    const TNoeudEnch* n = B.Noeud(static_cast<int32_t>(i));
    if (n == nullptr) continue;
    if (n->Type == tneSupplementaires) {
      FImages[i] = inSupplementaires;
      continue;
    }
    const bool sel = n->Type == tneEtat && FSelectionnes.count(codes[i]) != 0;
    FImages[i] = ImageSelection(sel, n->Edi, n->Type == tneEnchainement);
  }
  const TStringList& supp = B.ListeIllimiteEtaCode();
  FImagesSupp.assign(supp.size(), inEnchainement);
  for (const TNoeudEnch& n : B.ArbreSupplementaires())
    FImagesSupp[static_cast<size_t>(n.Indice)] =
        ImageSelection(FSelectionnes.count(supp[static_cast<size_t>(n.Indice)]) != 0, n.Edi, true);
}

void TSelectionEtats::SelectionnerNoeud(int32_t Indice, bool Selectionner) {
  const TNoeudEnch* n = B.Noeud(Indice);
  if (n == nullptr || n->Type == tneSupplementaires) return;
  // While states are being loaded, only the node's image changes; the table and ModeleModifie are
  // left alone. The refresh first gives FImages the size of the tree, so that Indice is within it.
  if (ChargementEtats != ceAucun) {
    ActualiserImagesArbre();
    FImages[static_cast<size_t>(Indice)] = ImageSelection(Selectionner, n->Edi, n->Type == tneEnchainement);
    return;
  }
  int32_t ordre = Selectionner ? DernierOrdre() : 0;
  const TStringList& codes = B.ListeEtaCode();
  if (n->Type == tneEtat) {
    BasculerEtatSelection(codes[static_cast<size_t>(Indice)], n->Libelle, Selectionner, ordre);
  } else {
    for (const TNoeudEnch& e : n->Enfants)
      BasculerEtatSelection(codes[static_cast<size_t>(e.Indice)], e.Libelle, Selectionner, ordre);
  }
  ActualiserImagesArbre();
  // Has to follow the refresh, which redraws chains as unselected. The mark lasts until the next
  // refresh.
  if (n->Type == tneEnchainement)
    FImages[static_cast<size_t>(Indice)] = Selectionner ? inSelectionne : inEnchainement;
}

void TSelectionEtats::SelectionnerSupplementaire(int32_t Indice, bool Selectionner) {
  const std::vector<TNoeudEnch>& supp = B.ArbreSupplementaires();
  if (Indice < 0 || static_cast<size_t>(Indice) >= supp.size() || ChargementEtats != ceAucun) return;
  int32_t ordre = Selectionner ? DernierOrdre() : 0;
  const TNoeudEnch& n = supp[static_cast<size_t>(Indice)];
  // The same Indice serves the node and its code, because ChargerEtatsSupplementaires fills the
  // two lists in step.
  BasculerEtatSelection(B.ListeIllimiteEtaCode()[static_cast<size_t>(Indice)], n.Libelle, Selectionner, ordre);
  ActualiserImagesArbre();
}

void TSelectionEtats::BasculerNoeud(int32_t Indice) {
  if (!ModeleDossier) return;
  const int32_t image = ImageNoeud(Indice);
  // The image on display decides the direction: a node drawn as selected, EDI or not, is taken
  // out, and another one is added.
  SelectionnerNoeud(Indice, image != inSelectionne && image != inEDISelectionne);
}

// A state is added even when it is already listed, which gives it one more row; a chain is
// toggled.
void TSelectionEtats::MenuSelection(int32_t Indice) {
  if (!ModeleDossier) return;
  const TNoeudEnch* n = B.Noeud(Indice);
  if (n != nullptr && n->Type == tneEtat)
    SelectionnerNoeud(Indice, true);
  else
    BasculerNoeud(Indice);
}

void TSelectionEtats::BasculerSupplementaire(int32_t Indice) {
  if (!ModeleDossier) return;
  const int32_t image = ImageSupplementaire(Indice);
  SelectionnerSupplementaire(Indice, image != inSelectionne && image != inEDISelectionne);
}

void TSelectionEtats::RetirerEtatCourant() {
  TKELTable& t = Table();
  if (!ModeleDossier || t.IsEmpty()) return;
  FSelectionnes.erase(t.FieldByName("ETA_CODE").AsString());
  t.Delete();
  ModeleModifie = true;
  // Another row of the same state keeps it in the list.
  RelireSelection();
  ActualiserImagesArbre();
}

void TSelectionEtats::RetirerTout() {
  if (!ModeleDossier) return;
  TKELTable& t = Table();
  t.First();
  while (!t.IsEmpty()) {
    FSelectionnes.erase(t.FieldByName("ETA_CODE").AsString());
    t.Delete();
    ModeleModifie = true;
  }
  ActualiserImagesArbre();
}

void TSelectionEtats::Deplacer(int32_t Pas) {
  if (!ModeleDossier || Table().IsEmpty()) return;
  DeplacerOrdreEnreg(Table(), "TES_CODE", "TES_ORDRE", Pas);
  ModeleModifie = true;
}

// The order is raised for skipped codes too: after a last order of 4, codes A, B and C with B
// already listed take 5 and 7. A code repeated in Codes is added once, because Ajouter puts it in
// FSelectionnes at once. Ajoute runs after each row added, and the result holds the added codes
// alone.
TStringList TSelectionEtats::AjouterEtatsRecherches(const TStringList& Codes, bool BasePerso,
                                                    const std::function<void()>& Ajoute) {
  TStringList ajoutes;
  if (!ModeleDossier) return ajoutes;
  TMemTable& source = BasePerso ? B.EtatsPerso() : B.EtatsStandard();
  int32_t ordre = DernierOrdre();
  for (const std::string& code : Codes) {
    ++ordre;
    if (!Trouve(source, code) || FSelectionnes.count(code) != 0) continue;
    Ajouter(code, Champ(source, "ETA_LIB"), ordre);
    ajoutes.push_back(code);
    if (Ajoute) Ajoute();
  }
  ActualiserImagesArbre();
  return ajoutes;
}

}  // namespace kel
