// The operations that work in the document management's own windows and read its answers (see U_Docora.h).
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_OutilsXML.h"

namespace kel {

namespace {

// Text form of the period bounds sent to the document management: eight digits without separators,
// so 31 December 2023 gives 20231231.
std::string DateDocuments(TDateTime Date) { return FormatDateTime("yyyymmdd", Date); }

// A small reader of the XML answers: elements, their text and children; declarations, comments and
// attributes are skipped. A malformed text raises.
struct TNoeudXMLGED {
  // The text is the element's own, gathered between its children, decoded and then trimmed.
  // Children keep the order of the answer, which LireReponseMultiDocuments relies on to pair them.
  std::string Nom;
  std::string Texte;
  std::vector<TNoeudXMLGED> Enfants;
  // Looks at direct children only and takes the first of that name. An absent child and an empty
  // one both give an empty string, so a caller can't tell them apart.
  std::string TexteEnfant(const std::string& NomEnfant) const {
    for (const TNoeudXMLGED& e : Enfants)
      if (e.Nom == NomEnfant) return e.Texte;
    return {};
  }
};

// Recursive descent over one text with a single cursor, FPos, which only moves forward. Document()
// is meant for one call per reader: it skips the prolog, then Element() reads the root and calls
// itself for the children. Text after the root's closing tag is not looked at.
class TLecteurXMLGED {
public:
  // Keeps a reference and not a copy, so the string given must outlive the reader.
  explicit TLecteurXMLGED(const std::string& Texte) : FTexte(Texte) {}

  TNoeudXMLGED Document() {
    SauterProlog();
    TNoeudXMLGED racine = Element();
    return racine;
  }

private:
  [[noreturn]] static void Erreur() { throw Exception("Document XML mal formé"); }

  void SauterProlog() {
    for (;;) {
      while (FPos < FTexte.size() && static_cast<unsigned char>(FTexte[FPos]) <= ' ') ++FPos;
      // At the end of the text FPos equals the length, which compare accepts as a position. An
      // empty text therefore leaves by the return, and it is Element() that raises.
      if (FTexte.compare(FPos, 2, "<?") == 0 || FTexte.compare(FPos, 2, "<!") == 0) {
        const size_t fin = FTexte.find('>', FPos);
        if (fin == std::string::npos) Erreur();
        FPos = fin + 1;
      } else {
        return;
      }
    }
  }

  // Expects FPos on the '<' of an opening tag and leaves it just after the matching end, so the
  // caller can go on reading text from there.
  TNoeudXMLGED Element() {
    if (FPos >= FTexte.size() || FTexte[FPos] != '<') Erreur();
    const size_t finBalise = FTexte.find('>', FPos);
    if (finBalise == std::string::npos) Erreur();
    std::string balise = FTexte.substr(FPos + 1, finBalise - FPos - 1);
    FPos = finBalise + 1;
    // The slash has to come off before the name is cut: "<DOC_NOM/>" would otherwise give an
    // element called "DOC_NOM/". Such an element returns at once, with no text and no children.
    const bool autoFermee = !balise.empty() && balise.back() == '/';
    if (autoFermee) balise.pop_back();
    TNoeudXMLGED noeud;
    // The name stops at the first blank, which is how attributes are dropped. With no blank,
    // find_first_of gives npos and substr keeps the whole tag.
    noeud.Nom = Trim(balise.substr(0, balise.find_first_of(" \t\r\n")));
    if (noeud.Nom.empty()) Erreur();
    if (autoFermee) return noeud;
    for (;;) {
      const size_t suivant = FTexte.find('<', FPos);
      if (suivant == std::string::npos) Erreur();
      // Each stretch is decoded only after the next '<' was found in the raw text, so an encoded
      // "&lt;" in a value is never taken for the start of a tag. Stretches on both sides of a
      // child or a comment are joined.
      noeud.Texte += DecoderEntitesXML(FTexte.substr(FPos, suivant - FPos));
      FPos = suivant;
      if (FTexte.compare(FPos, 2, "</") == 0) {
        const size_t fin = FTexte.find('>', FPos);
        // The closing name must be that of the element being read, which makes wrongly nested tags
        // raise instead of attaching children to the wrong parent.
        if (fin == std::string::npos || Trim(FTexte.substr(FPos + 2, fin - FPos - 2)) != noeud.Nom) Erreur();
        FPos = fin + 1;
        noeud.Texte = Trim(noeud.Texte);
        return noeud;
      }
      // Has to be tested before the recursive call, which would read the comment as an element.
      // The search is for the full "-->" because a comment may contain '>'.
      if (FTexte.compare(FPos, 4, "<!--") == 0) {
        const size_t fin = FTexte.find("-->", FPos);
        if (fin == std::string::npos) Erreur();
        FPos = fin + 3;
        continue;
      }
      noeud.Enfants.push_back(Element());
    }
  }

  const std::string& FTexte;
  size_t FPos = 0;
};

}  // namespace

// ---- Document cards ---------------------------------------------------------------------------------------

namespace ged {

// Cycle letters are held as one string in ascending order. The comparison is on unsigned bytes, so
// letters above 127 rank after the ASCII ones whatever the sign of char.
void TDocument::AjouterCycle(char Cycle) {
  if (FCycles.empty()) {
    FCycles = std::string(1, Cycle);
    return;
  }
  // Goes back from the end to the last letter smaller than the new one and inserts just after it.
  // Adding 'B' to "AC": 'C' is not smaller, 'A' at index 0 is, so 'B' goes in at index 1 and gives
  // "ABC".
  for (size_t i = FCycles.size(); i-- > 0;) {
    if (static_cast<unsigned char>(FCycles[i]) < static_cast<unsigned char>(Cycle)) {
      FCycles.insert(i + 1, 1, Cycle);
      return;
    }
  }
}

// Bubble sort on the classification path, ascending. Only neighbours strictly out of order are
// swapped, so documents with the same path keep their relative order. The cost grows with the
// square of the list's length.
void TListeDocument::TrierParPlanClass() {
  const size_t n = FDocuments.size();
  for (size_t passe = 0; passe < n; ++passe)
    for (size_t i = 0; i + 1 < n; ++i)
      if (FDocuments[i]->ValeurBalise("ARBOGED_CH") > FDocuments[i + 1]->ValeurBalise("ARBOGED_CH"))
        std::swap(FDocuments[i], FDocuments[i + 1]);
}

// Identity is the text of DAA_ID alone: two cards that differ in everything else still count as
// the same document.
bool TListeDocument::DocumentExiste(const TDocument& Document) const {
  const std::string id = Document.ValeurBalise("DAA_ID");
  for (const auto& d : FDocuments)
    if (d->ValeurBalise("DAA_ID") == id) return true;
  return false;
}

}  // namespace ged

// ---- Reading answers ----------------------------------------------------------------------------------------

void TDocora::ReinitialiserResultats() {
  // -1 stands for "no document" and "no node". The operations return DaaID >= 0, so this reset is
  // what turns an error answer into a false result.
  DaaID = -1;
  DocNom.clear();
  ArbogedCH.clear();
  ArbogedID = -1;
}

// Puts the answer to one action into DaaID, DocNom, ArbogedCH and ArbogedID. If no answer has the
// name NomFichier, or its ACTION or RETOUR is not the one expected, the four members stay as they
// were, so the caller has to set DaaID to -1 before running the action.
void TDocora::LireReponseDocument(TValAction Action, const std::string& NomFichier, bool ErreurDuFichierSeul,
                                  bool AfficherErreurs) {
  // An empty name widens the error test and the error display beyond the one file. Batch calls
  // pass the file name, so that one failed item doesn't discard the others.
  const std::string portee = ErreurDuFichierSeul ? NomFichier : std::string();
  if (ReponseEnErreur(portee)) {
    ReinitialiserResultats();
    if (AfficherErreurs) AfficherErreursReponses(portee);
    return;
  }
  for (const std::string& f : ListerReponses()) {
    if (dal::ExtraireNomFichier(f) != NomFichier) continue;
    const std::string texte = LireReponseGED(f);
    if (LireBaliseXML("ACTION", texte) != TexteAction(Action) || LireBaliseXML("RETOUR", texte) != "OK") return;
    // ARBOGED_ID is optional: when the tag is absent the node stays 0, and ArbogedID becomes 0 and
    // not -1. A tag that is present but not a number rejects the whole answer.
    int32_t id = 0, noeud = 0;
    if (!TryStrToInt(LireBaliseXML("DAA_ID", texte), id) ||
        (BaliseXMLExiste("ARBOGED_ID", texte) && !TryStrToInt(LireBaliseXML("ARBOGED_ID", texte), noeud))) {
      ReinitialiserResultats();
      return;
    }
    // Members are assigned only once both numbers have been read, so a bad answer can't leave a
    // new document id beside an old node.
    DaaID = id;
    DocNom = DecoderEntitesXML(LireBaliseXML("DOC_NOM", texte));
    ArbogedCH = LireBaliseXML("ARBOGED_CH", texte);
    ArbogedID = noeud;
    return;
  }
}

// Fills the list with one "id;name;path" line for each document picked. The list is emptied first,
// so after an error answer it is empty and the errors have been shown.
void TDocora::LireReponseMultiDocuments(TStringList& Liste, bool AvecExtention) {
  Liste.clear();
  if (ReponseEnErreur("")) {
    AfficherErreursReponses("");
    return;
  }
  for (const std::string& f : ListerReponses()) {
    if (dal::ExtraireNomFichier(f) != "RECUP_DOC_1.xml") continue;
    try {
      const std::string texte = LireReponseGED(f);
      // The whole text is parsed before a line is added. A malformed answer thus raises with the
      // list still empty, and the user gets the warning below instead of part of a selection.
      const TNoeudXMLGED racine = TLecteurXMLGED(texte).Document();
      for (const TNoeudXMLGED& action : racine.Enfants) {
        std::string id, nom, chemin;
        // A document is spread over two sibling elements, PARAMETRE for its id and path and
        // RUBRIQUE for its name. The flags tell which half has been seen, in either order, and
        // they start again with each action so that a lone half is not paired with one from the
        // next action.
        bool idConnu = false, nomConnu = false;
        for (const TNoeudXMLGED& e : action.Enfants) {
          if (e.Nom == "PARAMETRE") {
            id = e.TexteEnfant("DAA_ID");
            chemin = e.TexteEnfant("ARBOGED_CH");
            idConnu = true;
          } else if (e.Nom == "RUBRIQUE") {
            nom = e.TexteEnfant("DOC_NOM");
            // The extension comes from the original file's name, held in a single element whose
            // name contains a dot, and is put after the document's title.
            if (AvecExtention) nom += dal::ExtraireExtension(e.TexteEnfant("DOC_NOMFIC_ORIGINE.DOC_TYPE"));
            nomConnu = true;
          } else {
            continue;
          }
          if (idConnu && nomConnu) {
            Liste.push_back(id + ";" + nom + ";" + chemin);
            id.clear(), nom.clear(), chemin.clear();
            // Both flags go down once the pair is written, so the same action element can hold
            // several documents in succession.
            idConnu = nomConnu = false;
          }
        }
      }
    } catch (const std::exception&) {
      KelMessageDlg::Afficher("Erreur lors de la liaison au document !", mtWarning, mbOKSeul);
    }
    return;
  }
}

// ---- Operations ---------------------------------------------------------------------------------------------

bool TDocora::ChoisirPlanClassement(std::string& _ArbogedCh, int32_t& _ArbogedID, bool NiveauDossier) {
  FActions.Vider();
  TAction& action = FActions.Ajouter(aPlanClass);
  // The file's code is sent only when it is asked for and DossierOuvertGED holds as well;
  // otherwise the request takes the other branch, without ADR_CODE.
  if (NiveauDossier && DossierOuvertGED)
    action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  else
    action.AjouterParametre("GENRE_B_CLIENT", "1");
  if (_ArbogedID >= 0) action.AjouterParametre("ARBOGED_ID", std::to_string(_ArbogedID));
  FActions.Ajouter(aFermer);
  // The check is off for this run only. It must come back on when Executer raises too, hence the
  // catch that restores it and rethrows; otherwise later operations on the same object would run
  // without it. It is set to true whatever its value was before.
  CtrlCodeDossier = false;
  try {
    Executer(false);
  } catch (...) {
    CtrlCodeDossier = true;
    throw;
  }
  CtrlCodeDossier = true;
  for (const std::string& f : ListerReponses()) {
    if (dal::ExtraireNomFichier(f) != "PLAN_CLASS_1.xml") continue;
    const std::string texte = LireReponseGED(f);
    // Read into a local first, so that an unreadable ARBOGED_ID leaves the caller's node alone.
    int32_t id = 0;
    if (LireBaliseXML("RETOUR", texte) != "OK" || !TryStrToInt(LireBaliseXML("ARBOGED_ID", texte), id)) return false;
    _ArbogedID = id;
    _ArbogedCh = PrefixerRacineChemin(LireBaliseXML("ARBOGED_CH", texte));
    return true;
  }
  return false;
}

// Opens the file's window and reads no answer, so no closing action is queued after it. A negative
// node means none: ARBOGED_ID and MODE_VISU are then both left out.
void TDocora::OuvrirDossierGED(int32_t _ArbogedID) {
  FActions.Vider();
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aOuvrirDossierGed);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  if (_ArbogedID >= 0) {
    action.AjouterParametre("ARBOGED_ID", std::to_string(_ArbogedID));
    action.AjouterParametre("MODE_VISU", "1");
  }
  Executer(true);
}

namespace {
// A bound of 0 is an open side and is not sent. A period with Deb = 0 and an end of 31 December
// 2023 gives EXO_DATE_FIN alone, as 20231231.
void AjouterPeriodeDocuments(TAction& Action, const TPeriode& P) {
  if (P.Deb > 0) Action.AjouterParametre("EXO_DATE_DEBUT", DateDocuments(P.Deb));
  if (P.Fin > 0) Action.AjouterParametre("EXO_DATE_FIN", DateDocuments(P.Fin));
}
}  // namespace

void TDocora::OuvrirDossierGEDAvecCriteres(const std::string& InfoCriteres, TExerciceGED ExerciceGED) {
  FActions.Vider();
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aOuvrirDossierGed);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  action.AjouterParametre("ARBOGED_ID", "");
  action.AjouterParametre("MODE_VISU", "1");
  if (ExerciceGED != tegNonAffecte) {
    TPeriode p = PeriodeExerciceGED(ExerciceGED);
    // For a payroll-only file the start is dropped, so the helper sends the end date alone and the
    // search reaches back without limit.
    if (DossierPaieSeule()) p.Deb = 0;
    AjouterPeriodeDocuments(action, p);
  } else {
    // The value is written with its entities already in place; once decoded it reads <AUCUN>, that
    // is, documents tied to no exercise.
    action.AjouterParametre("EXO_CODE", "&lt;AUCUN&gt;");
  }
  action.AjouterCriteres(InfoCriteres);
  Executer(true);
}

// One action carries the whole selection, with DAA_ID repeated once per entry. The entries must be
// document ids alone, not the "id;name;path" lines that RecupererMultiDocuments builds.
void TDocora::PreviewListeDocument(const TStringList& ListeDoc) {
  FActions.Vider();
  TAction& action = FActions.Ajouter(aPreviewListeDoc);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  for (const std::string& l : ListeDoc) action.AjouterRubrique("DAA_ID", l);
  Executer(false);
}

bool TDocora::RecupererDocument() {
  FActions.Vider();
  // Needed before the run: LireReponseDocument leaves these members alone when the expected answer
  // is not there, and an id from an earlier operation would then be returned as a success.
  DaaID = -1;
  DocNom.clear();
  ArbogedCH.clear();
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aRecupDoc);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  action.AjouterParametre("MULTISELECT", "NON");
  action.AjouterParametre("RECUPERE", "NON");
  FActions.Ajouter(aFermer);
  Executer(false);
  LireReponseDocument(aRecupDoc, "RECUP_DOC_1.xml", false, true);
  return DaaID >= 0;
}

// Same request as RecupererDocument but with multiple selection. The result goes into ListeDoc
// only; DaaID and the other result members are not touched. An empty list means an error or
// nothing picked.
void TDocora::RecupererMultiDocuments(TStringList& ListeDoc, bool AvecExtention) {
  FActions.Vider();
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aRecupDoc);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  action.AjouterParametre("MULTISELECT", "OUI");
  action.AjouterParametre("RECUPERE", "NON");
  FActions.Ajouter(aFermer);
  Executer(false);
  LireReponseMultiDocuments(ListeDoc, AvecExtention);
}

// Returns true when the answer gave a document id, which stays in DaaID for the caller along with
// DocNom. A negative node lets the request go without ARBOGED_ID.
bool TDocora::CreerDocumentModele(int32_t _ArbogedID, TValModele Modele, TExerciceGED ExerciceGED) {
  (void)ExerciceGED;  // the program asks the exercise itself
  FActions.Vider();
  DaaID = -1;
  DocNom.clear();
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aCreeDocModele);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  if (_ArbogedID >= 0) action.AjouterParametre("ARBOGED_ID", std::to_string(_ArbogedID));
  action.AjouterParametre(Modele);
  action.AjouterParametreOrigine();
  FActions.Ajouter(aFermer);
  Executer(false);
  LireReponseDocument(aCreeDocModele, "CREE_DOC_MODELE_1.xml", false, true);
  return DaaID >= 0;
}

// _DaaId is written in every case where the method returns: on failure it receives -1, and the
// caller's previous value is lost.
bool TDocora::RecupDaaIdModele(int32_t& _DaaId) {
  FActions.Vider();
  DaaID = -1;
  AjouterActionClient(true, false);
  TAction& action = FActions.Ajouter(aRecupDoc);
  action.AjouterParametre("ADR_CODE", IdentifiantDossier());
  action.AjouterParametre("RECUPERE", "NON");
  action.AjouterParametre("MODE", "MODELE");
  FActions.Ajouter(aFermer);
  Executer(false);
  LireReponseDocument(aRecupDoc, "RECUP_DOC_1.xml", false, true);
  _DaaId = DaaID;
  return DaaID >= 0;
}

namespace {
// Shared by the single and the batch creation, which is why ids arrive as text. Only the exact
// text "-1" omits the destination; an empty text is sent as an empty parameter. A null Periode
// stands for "no exercise".
void RemplirModeleAuto(TAction& Action, const std::string& Adresse, const std::string& Modele,
                       const std::string& Destination, const TPeriode* Periode) {
  Action.AjouterParametre("ADR_CODE", Adresse);
  Action.AjouterParametre("DAA_ID_MODELE", Modele);
  if (Destination != "-1") Action.AjouterParametre("ARBOGED_ID_DESTINATION", Destination);
  Action.AjouterParametre("MODE", "MODELE");
  Action.AjouterParametre("MODE", "AUTO");
  if (Periode)
    AjouterPeriodeDocuments(Action, *Periode);
  else
    Action.AjouterParametre("EXO_CODE", "&lt;AUCUN&gt;");
}
}  // namespace

bool TDocora::CreerDocumentModeleAuto(int32_t& _DaaId, int32_t DaaIdModele, int32_t Arboged_DaaId,
                                      TExerciceGED ExerciceGED, bool AfficherMessage) {
  FActions.Vider();
  DaaID = -1;
  AjouterActionClient(true, false);
  // The period is computed even for tegNonAffecte, but its address is then not passed on. A
  // destination of -1 becomes the text "-1", which RemplirModeleAuto leaves out.
  const TPeriode p = PeriodeExerciceGED(ExerciceGED);
  RemplirModeleAuto(FActions.Ajouter(aCreeDocModele), IdentifiantDossier(), std::to_string(DaaIdModele),
                    std::to_string(Arboged_DaaId), ExerciceGED != tegNonAffecte ? &p : nullptr);
  FActions.Ajouter(aFermer);
  Executer(false);
  LireReponseDocument(aCreeDocModele, "CREE_DOC_MODELE_1.xml", false, AfficherMessage);
  _DaaId = DaaID;
  return DaaID >= 0;
}

// Creates all the documents in one run. Each input line is "key;model;destination" and gives one
// output line "id;key", in the same order. The two lists must be different objects, since the
// result is cleared before the input is read.
void TDocora::CreerListeDocumentsModeleAuto(TStringList& ListeResultat, const TStringList& ListeInfos,
                                            TExerciceGED ExerciceGED, bool AfficherMessage) {
  ListeResultat.clear();
  FActions.Vider();
  AjouterActionClient(true, false);
  const TPeriode p = PeriodeExerciceGED(ExerciceGED);
  TStringList cles;
  for (const std::string& ligne : ListeInfos) {
    // For "F12;345;67", pv1 is 3 and pv2 is 7: the key is "F12", the model is the 3 characters
    // from index 4, "345", and the destination is "67". With no semicolon the whole line is the
    // key and the other two are empty.
    const size_t pv1 = ligne.find(';');
    const size_t pv2 = pv1 == std::string::npos ? std::string::npos : ligne.find(';', pv1 + 1);
    cles.push_back(ligne.substr(0, pv1));
    const std::string modele = pv1 == std::string::npos ? std::string() : ligne.substr(pv1 + 1, pv2 == std::string::npos ? std::string::npos : pv2 - pv1 - 1);
    const std::string destination = pv2 == std::string::npos ? std::string() : ligne.substr(pv2 + 1);
    RemplirModeleAuto(FActions.Ajouter(aCreeDocModele), IdentifiantDossier(), modele, destination,
                      ExerciceGED != tegNonAffecte ? &p : nullptr);
  }
  FActions.Ajouter(aFermer);
  Executer(false);
  // Answers are numbered from 1 in the order the creations were queued, so answer n belongs to
  // cles[n - 1]. Errors are tested file by file: a failed creation gives "-1;key" and the others
  // keep their ids.
  for (size_t n = 1; n <= cles.size(); ++n) {
    LireReponseDocument(aCreeDocModele, Format("CREE_DOC_MODELE_%d.xml", static_cast<int>(n)), true, AfficherMessage);
    ListeResultat.push_back(Format("%d;%s", DaaID, cles[n - 1]));
  }
}

// Asks for the document cards of each node in a single run and adds them to ListeDocument, which
// is not emptied first. An error answer shows the summary and adds nothing, even if other nodes
// were answered.
void TDocora::ChercherDocParPlanClas(const ged::TListePlanClas& ListePlanClass, ged::TListeDocument& ListeDocument) {
  FActions.Vider();
  for (const ged::TPlanClas& plan : ListePlanClass) {
    TAction& action = FActions.Ajouter(aFicheDoc);
    action.AjouterParametre("ADR_CODE", IdentifiantDossier());
    action.AjouterParametre("ARBOGED_ID", std::to_string(plan.ArbogedID));
  }
  FActions.Ajouter(aFermer);
  Executer(false);
  if (ReponseEnErreur("")) {
    AfficherBilanArchivage();
    return;
  }
  struct TCycle {
    int32_t Noeud;
    std::string Code;
  };
  std::vector<TCycle> cycles;
  {
    // The table of cycles is read once into memory and not queried for each document, and the
    // inner block frees the query before the answers are read. The sort order matters: the loop
    // over cycles below stops early because of it.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT ARBOGED_ID, CYC_CODE FROM PLAN_CLASSEMENT_CYCLE ORDER BY ARBOGED_ID, CYC_CODE");
    for (q->First(); !q->Eof(); q->Next())
      cycles.push_back({q->FieldByName("ARBOGED_ID").AsInteger(), q->FieldByName("CYC_CODE").AsString()});
  }
  const std::string adresse = IdentifiantDossier();
  for (const std::string& f : ListerReponses()) {
    // Only the first nine characters are compared, since there is one numbered answer for each
    // node asked.
    if (dal::ExtraireNomFichier(f).compare(0, 9, "FICHE_DOC") != 0) continue;
    std::string texte = LireReponseGED(f);
    std::string action = ExtraireBalise(texte, "ACTION");
    if (LireBaliseXML("RETOUR", action) != "OK") continue;
    for (;;) {
      // The loop ends when no PARAMETRE is left, so it depends on ExtraireBalise taking the
      // element it returns out of the text passed to it.
      const std::string parametre = ExtraireBalise(action, "PARAMETRE");
      if (parametre.empty()) break;
      // Taken before the test on ADR_CODE so that each PARAMETRE uses up its own RUBRIQUE. If a
      // skipped document left its RUBRIQUE behind, the next one would receive the wrong name and
      // dates.
      const std::string rubrique = ExtraireBalise(action, "RUBRIQUE");
      if (LireBaliseXML("ADR_CODE", parametre) != adresse) continue;
      auto document = std::make_unique<ged::TDocument>();
      for (const char* nom : {"DAA_ID", "ADR_CODE", "ARBOGED_ID", "ARBOGED_CH", "EXO_CODE"})
        document->Parametres().Ajouter(std::make_unique<TBalise>(nom, LireBaliseXML(nom, parametre)));
      // An unreadable node becomes -1, so the scan stops at the first cycle whose node is 0 or
      // more and the document gets no letter.
      int32_t noeud = -1;
      if (!TryStrToInt(LireBaliseXML("ARBOGED_ID", parametre), noeud)) noeud = -1;
      if (!rubrique.empty())
        for (const char* nom :
             {"DOC_NOM", "COL_CODE", "DOC_DATE_CREAT", "DOC_NOMFIC_ORIGINE", "EXO_DATE_DEB", "EXO_DATE_FIN"})
          document->Rubriques().Ajouter(std::make_unique<TBalise>(nom, LireBaliseXML(nom, rubrique)));
      for (const TCycle& c : cycles) {
        // Cycles are sorted by node. With nodes 3, 3, 5, 8 and a document in node 5, both 3s are
        // passed over, 5 gives its letter and 8 ends the scan. Only the first character of a code
        // is kept.
        if (c.Noeud > noeud) break;
        if (c.Noeud == noeud && !c.Code.empty()) document->AjouterCycle(c.Code[0]);
      }
      // The same document can come back under several nodes, or be in the caller's list already;
      // the first card wins and the new one is dropped.
      if (!ListeDocument.DocumentExiste(*document)) ListeDocument.Ajouter(std::move(document));
    }
  }
}

}  // namespace kel
