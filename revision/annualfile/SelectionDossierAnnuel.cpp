// The annual file's load and working copy (see SelectionDossierAnnuel.h).
#include "revision/annualfile/SelectionDossierAnnuel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "revision/annualfile/OptionsDossierAnnuel.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

namespace kel {

namespace {

const char* const BaseDA = "DB_D_COMPTA";
const char* const RepertoireDuDossier = "Répertoire du dossier";

// Text and dates enter the SQL of this source through these two helpers, so quoting and date
// format follow the Jet rules of KELValSQLJet.
std::string JetDA(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }
std::string Date(TDateTime d) { return KELValSQLJet::Instance().LaDate(d); }

// A missing column, a NULL and an empty text all come back as "", so callers cannot tell them
// apart.
std::string TexteDA(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// A missing column or a NULL gives 0. Where 0 is a real value the caller has to test IsNull
// itself, as LireSelectionDA does for PED_ORDRE.
int32_t Entier(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
// rfind limited to position 0 compares the start only and does not search the rest of the text; a
// text shorter than the prefix gives false.
bool Commence(const std::string& s, const std::string& Debut) { return s.rfind(Debut, 0) == 0; }

// The file name of a path written with either separator.
std::string NomFichier(const std::string& Chemin) {
  const std::string::size_type p = Chemin.find_last_of("/\\");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}
// The part before the last separator, without it: "C:/a/b.pdf" gives "C:/a", and a bare file name
// gives "".
std::string Repertoire(const std::string& Chemin) {
  const std::string::size_type p = Chemin.find_last_of("/\\");
  return p == std::string::npos ? std::string() : Chemin.substr(0, p);
}
// The id of a "TAG;id;label" name.
std::string IdItem(const std::string& Nom) {
  // In "GED;12;Facture" the separators are at 3 and 6, so two characters are taken from position
  // 4: "12". Without a second separator the rest of the name is the id, and without any the id is
  // "".
  const std::string::size_type a = Nom.find(';');
  if (a == std::string::npos) return std::string();
  const std::string::size_type b = Nom.find(';', a + 1);
  return Nom.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

// The assistants' records holding a document of the store; without inclusion column a table adds no item.
struct TTagGED {
  // Cycle is the section that receives the items, Id the column of the document's store id, and
  // Cle the column that both sorts the items and fills the %s of Libelle.
  const char *Cycle, *Tag, *Table, *Base, *Id, *Cle, *Libelle;
  // Read only when items are added; the cleaning checks saved items of a tag whatever this flag
  // says.
  bool Inclusion;
};
// Each Tag is exactly 8 characters long. NettoyerSelectionDA compares the first 8 characters of an
// item's name with it, so a tag of another length would not be recognised there.
const TTagGED TagsGED[] = {
    {"G", "GED_ISAI", "IMMOBILISATIONS", "DB_D_IMMO", "IM_DAA_ID", "IM_NUM", "Document immobilisation %s", true},
    {"B", "GED_REMP", "EMPRUNT", "DB_D_REVISION", "EMP_DAA_ID", "EMP_NUMERO", "Document EMPRUNT N°%s", true},
    {"B", "GED_CRBQ", "RELEVE_BQ", "DB_D_COMPTA", "DAA_ID", "RBQ_CODE", "Document Rapprochement bancaire N°%s", true},
    {"B", "GED_RVMP", "VMP", "DB_D_REVISION", "DAA_ID", "VMP_CODE", "Document VMP N°%s", true},
    {"C", "GED_RCHM", "TRANSFERT_CHARGE", "DB_D_REVISION", "DAA_ID", "TC_CODE", "Document Charges mixtes N°%s", true},
    {"H", "GED_RRDA", "RAP_DADS", "DB_D_REVISION", "DAA_ID", "RDADS_CODE", "Document Rapprochement DADS N°%s", true},
    {"H", "GED_RCCS", "PARAM_CHARG_SOCIALES", "DB_D_REVISION", "DAA_ID", "PAR_CHSOC_CODE", "Document Contrôle charges sociales N°%s", true},
    {"E", "GED_RCDO", "CREANCE", "DB_D_REVISION", "DAA_ID", "TIER_CODE", "Document Créance douteuse N°%s", true},
    {"J", "GED_RSUB", "SUB_EQUIP", "DB_D_REVISION", "DAA_ID", "SUB_CODE", "Document Subvention Equipement N°%s", true},
};

// The exercise's included account documents: (cycle of the balance, store id, label).
struct TDocument {
  std::string Cycle, Id, Libelle;
};
// The cycle is not stored with an account document: it comes from the balance line of the same
// account. The date must be later than DebutExercice() and no later than FinExercice(). Both the
// load and the cleaning use this list, so a document no longer flagged for inclusion is missing
// from both.
std::vector<TDocument> DocumentsComptes() {
  std::vector<TDocument> d;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseDA, "SELECT BALANCE.CYC_CODE AS CYC, DOCUMENT_COMPTE.DAA_ID AS ID, DOCUMENT_COMPTE.DCPT_LIB AS LIB FROM (COMPTE "
                    "INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE) INNER JOIN DOCUMENT_COMPTE ON COMPTE.CPT_CODE = "
                    "DOCUMENT_COMPTE.CPT_CODE WHERE (DOCUMENT_COMPTE.DOC_INCLUS_DA = TRUE) AND (DOCUMENT_COMPTE.DCPT_DATE > " +
                        Date(DebutExercice()) + ") AND (DOCUMENT_COMPTE.DCPT_DATE <= " + Date(FinExercice()) + ")");
       !q->Eof(); q->Next())
    d.push_back({TexteDA(*q, "CYC"), std::to_string(Entier(*q, "ID")), TexteDA(*q, "LIB")});
  return d;
}

// Both sides are upper-cased, so the case in which a class name was stored does not matter.
bool ClasseDe(const std::string& Classe, std::initializer_list<const char*> Noms) {
  const std::string c = UpperCase(Classe);
  for (const char* n : Noms)
    if (c == UpperCase(n)) return true;
  return false;
}

// Appended unless present; a worksheet class that does not apply is not added.
void Ajouter(const TFaitsDossierAnnuel& Faits, const std::string& Cycle, const std::string& Nom, int32_t& Compteur) {
  // The leading "*" is cut before the class is tested. The final true turns the agricultural rule
  // on, as is needed when items are added.
  if (Commence(Nom, "*") && !ClasseApplicable(Nom.substr(1), Faits.JournalCaisse, true)) return;
  // The counter is handed on by reference, so that one numbering can run through all the items of
  // a section.
  AjouterLigneSelectionDA(Cycle, Nom, true, Compteur);
}

// Completes one section. The order of the calls is the order in which new items are proposed:
// master sheet, account notes, account documents, worksheets, cycle and assistants' documents,
// then the revision guide with its own documents. DocsComptes covers every cycle and is filtered
// here.
void ChargerCycle(const TFaitsDossierAnnuel& Faits, const std::string& Cycle, const std::vector<TDocument>& DocsComptes,
                  const std::function<void(const std::string&)>& Etape) {
  // Starting from the highest order already in the section puts the new items after those the user
  // has arranged.
  int32_t compteur = OrdreMaxSection(Cycle);
  const bool comptes = Faits.NbComptes(Cycle) > 0;
  Etape(Format("Chargement des feuilles maitresses du cycle \"%s\"", Cycle.c_str()));
  if (comptes) Ajouter(Faits, Cycle, "#FM", compteur);
  Etape(Format("Chargement des notes de comptes du cycle \"%s\"", Cycle.c_str()));
  // A cycle note is enough for this item, even without accounts. NettoyerSelectionDA keeps "#NC"
  // on the same condition; if the two differed, the item would be removed and added again at each
  // load.
  if (comptes || Faits.CyclesAvecNote.count(Cycle) > 0) Ajouter(Faits, Cycle, "#NC", compteur);
  for (const TDocument& d : DocsComptes)
    if (d.Cycle == Cycle) Ajouter(Faits, Cycle, "GED;" + d.Id + ";" + d.Libelle, compteur);
  Etape(Format("Chargement des éditions du cycle \"%s\"", Cycle.c_str()));
  // The names are collected first and added afterwards, so the query is already destroyed when
  // Ajouter starts to work on the selection.
  std::vector<std::string> classes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_C_REVISION", "SELECT PEOD_NOM_CLASSE FROM PARAM_EDITION_ORI_DA WHERE CYC_CODE = " + JetDA(Cycle) + " ORDER BY PEOD_ORDRE");
       !q->Eof(); q->Next())
    classes.push_back(TexteDA(*q, "PEOD_NOM_CLASSE"));
  // The "*" marks a worksheet class; ClasseApplicable, the cleaning and LibelleItemDA all expect
  // it in front of the name.
  for (const std::string& c : classes) Ajouter(Faits, Cycle, "*" + c, compteur);
  Etape(Format("Chargement des éditions issues de la GED du cycle \"%s\"", Cycle.c_str()));
  std::vector<std::string> noms;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseDA, "SELECT DOC_CHEMIN, DAA_ID, ARBOGED_CH FROM DOCUMENT_CYCLE WHERE (CYC_CODE = " + JetDA(Cycle) +
                        ") AND (DOC_INCLUS_DA = TRUE) ORDER BY DOC_CODE");
       !q->Eof(); q->Next()) {
    // The classification decides first, the id only afterwards. With "GED:" the item is a store
    // document whatever its id. With the dossier's folder the path is rebuilt from the current
    // folder and the file name, so an old folder in DOC_CHEMIN has no effect. Otherwise an id
    // below 1 means an outside file kept with its full path, and an id of 1 or more a store
    // document.
    const std::string chemin = TexteDA(*q, "DOC_CHEMIN"), arbo = TexteDA(*q, "ARBOGED_CH");
    const int32_t id = Entier(*q, "DAA_ID");
    if (Commence(arbo, "GED:"))
      noms.push_back("GED;" + std::to_string(id) + ";" + NomFichier(chemin));
    else if (arbo == RepertoireDuDossier)
      noms.push_back("EXT;" + RepDossierCompta() + "/" + NomFichier(chemin));
    else if (id < 1)
      noms.push_back("EXT;" + chemin);
    else
      noms.push_back("GED;" + std::to_string(id) + ";" + NomFichier(chemin));
  }
  for (const TTagGED& t : TagsGED) {
    // Cycle is a std::string, so this compares the text and not the pointer held in the table.
    if (t.Cycle != Cycle || !t.Inclusion) continue;
    // One query shape serves every assistant, with table and column names taken from TagsGED. A
    // loan numbered 3 whose document has id 45 becomes "GED_REMP;45;Document EMPRUNT N°3".
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(t.Base, Format("SELECT %s AS ID, %s AS CLE FROM %s WHERE DOC_INCLUS_DA = TRUE ORDER BY %s",
                                                                             t.Id, t.Cle, t.Table, t.Cle));
         !q->Eof(); q->Next())
      noms.push_back(std::string(t.Tag) + ";" + std::to_string(Entier(*q, "ID")) + ";" + Format(t.Libelle, TexteDA(*q, "CLE").c_str()));
  }
  // The deductions' supporting document, when their settings include it.
  if (Cycle == "I" && GEDDocInclusDPIDPA())
    noms.push_back("GED_RDPI;" + std::to_string(ValeurElementGEDDPIDPA()) + ";Document DPI/DPA");
  // The items gathered from the three sources above are added in the order they were found: cycle
  // documents, assistants' documents, then the deductions' document.
  for (const std::string& n : noms) Ajouter(Faits, Cycle, n, compteur);
  // The guide and its documents are proposed only when the cycle has answers at the revision date.
  // The guide's name has no prefix, so the cleaning leaves it alone and LibelleItemDA shows it
  // unchanged.
  if (NbReponsesGuideCycle(Cycle) > 0) {
    Ajouter(Faits, Cycle, "Guide de révision", compteur);
    // These documents are chosen by their own date within the exercise, with the same bounds as
    // the account documents, and not by the guide's generation date.
    std::vector<std::string> docs;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             "DB_D_REVISION", "SELECT DOCUMENT_QUESTION.DAA_ID AS ID, DOCUMENT_QUESTION.DQUE_LIB AS LIB FROM GUIDE_REVISION INNER JOIN "
                              "DOCUMENT_QUESTION ON GUIDE_REVISION.GR_CODE = DOCUMENT_QUESTION.GR_CODE WHERE (DOCUMENT_QUESTION.DOC_INCLUS_DA = "
                              "TRUE) AND (DOCUMENT_QUESTION.DQUE_DATE > " + Date(DebutExercice()) + ") AND (DOCUMENT_QUESTION.DQUE_DATE <= " +
                                  Date(FinExercice()) + ") AND (GUIDE_REVISION.GR_CYC = " + JetDA(Cycle) + ") ORDER BY DOCUMENT_QUESTION.DQUE_CODE");
         !q->Eof(); q->Next())
      docs.push_back("GED;" + std::to_string(Entier(*q, "ID")) + ";" + TexteDA(*q, "LIB"));
    for (const std::string& n : docs) Ajouter(Faits, Cycle, n, compteur);
  }
}

}  // namespace

int32_t TFaitsDossierAnnuel::NbComptes(const std::string& Cycle) const {
  // find is used because operator[] would insert the missing cycle and cannot be called from a
  // const method; an unknown cycle counts 0 accounts.
  const auto i = ComptesParCycle.find(Cycle);
  return i == ComptesParCycle.end() ? 0 : i->second;
}

// Reads the facts once, so that the cleaning and the load of every cycle test them in memory. The
// guide's answers are not part of them: NbReponsesGuideCycle runs a query at each call.
TFaitsDossierAnnuel LireFaitsDossierAnnuel() {
  TFaitsDossierAnnuel f;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDA, "SELECT CYC_CODE, COUNT(*) AS N FROM BALANCE GROUP BY CYC_CODE");
       !q->Eof(); q->Next())
    f.ComptesParCycle[TexteDA(*q, "CYC_CODE")] = Entier(*q, "N");
  // In SQL a NULL compared with "" is not true, so a note that is NULL is left out just like an
  // empty one.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDA, "SELECT CYC_CODE FROM NOTES_CYCLE WHERE NOTE_CYCLE_N <> \"\"");
       !q->Eof(); q->Next())
    f.CyclesAvecNote.insert(TexteDA(*q, "CYC_CODE"));
  // A path or a store id is enough, because a document filed in the store may have no path.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseDA, "SELECT CYC_CODE FROM DOCUMENT_CYCLE WHERE ((DOC_CHEMIN <> \"\") OR (DAA_ID <> 0)) AND (DOC_INCLUS_DA = TRUE)");
       !q->Eof(); q->Next())
    f.CyclesAvecDocumentDA.insert(TexteDA(*q, "CYC_CODE"));
  // One matching journal is enough, and the flag stays true for the rows that follow. The account
  // is trimmed first, so " 531000" counts as beginning with "53".
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDA, "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_NATURE = 3"); !q->Eof(); q->Next())
    f.JournalCaisse = f.JournalCaisse || Commence(Trim(TexteDA(*q, "JNL_CF0")), "53");
  return f;
}

// The tests run from top to bottom and the first family holding the class decides. A class named
// in none of them applies to every dossier, so a new worksheet needs a line here only if it has a
// condition.
bool ClasseApplicable(const std::string& Classe, bool JournalCaisse, bool RegleAgricole) {
  const std::string plan = PlanReferenceDossier(), regime = RegimeFiscalDossier();
  // For example plan "AGR", regime "RN" and imposition 'R' accept TIQRDetail2151 and refuse
  // TIQRDetail2139B as well as the 2058A and 2033B classes.
  const bool agricole = plan == "AGR", lettreR = ImpositionDossier() == 'R';
  if (ClasseDe(Classe, {"TIQRAsCtrlCaisse"})) return JournalCaisse;
  // Outside the agricultural plan this test and the next split on the regime: "RN" takes the 2058A
  // classes, any other regime the 2033B ones, and "SCM" takes neither. In an agricultural dossier
  // the regime is not looked at, so both families apply or neither does.
  if (ClasseDe(Classe, {"TIQRDetail_IS_2058A", "TIQRISCalcul_IS_2058A"}))
    return agricole ? !lettreR : regime == "RN" && plan != "SCM";
  if (ClasseDe(Classe, {"TIQRDetail_IS_2033B", "TIQRISCalcul_IS_2033B"}))
    return agricole ? !lettreR : regime != "RN" && plan != "SCM";
  if (ClasseDe(Classe, {"TIQRDetail2151"})) return agricole && regime == "RN" && lettreR;
  if (ClasseDe(Classe, {"TIQRDetail2139B"})) return agricole && regime == "RS" && lettreR;
  if (ClasseDe(Classe, {"TIQRDetail2036"})) return plan == "SCM";
  if (ClasseDe(Classe, {"TIQRISCalcul_IS_MERE"})) return EstMereIntegree();
  // With RegleAgricole false this test is passed over and these classes reach the final return,
  // which accepts them for any dossier.
  if (RegleAgricole &&
      ClasseDe(Classe, {"TIQRDPIDPA", "TIQRDPIStock", "TIQRDPA", "TIQRPlanEtalementDPI", "TIQRSuiviDeductionDPI", "TIQRSuiviDep"}))
    return agricole;
  return true;
}

// The generation date must be equal to DateRevision(); answers generated at another date are not
// counted, so changing the revision date can empty a cycle.
int32_t NbReponsesGuideCycle(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT COUNT(*) AS N FROM GUIDE_REVISION INNER JOIN GENERATION ON GUIDE_REVISION.GEN_CODE = GENERATION.GEN_CODE "
                       "WHERE (GENERATION.GEN_DATE = " + Date(DateRevision()) + ") AND (GUIDE_REVISION.GR_CYC = " + JetDA(Cycle) + ")");
  return q->Eof() ? 0 : Entier(*q, "N");
}

bool CycleAvecContenu(const TFaitsDossierAnnuel& Faits, const std::string& Cycle) {
  // The three facts held in memory come first, so the query on the guide runs only when none of
  // them has answered.
  return Faits.NbComptes(Cycle) > 0 || Faits.CyclesAvecNote.count(Cycle) > 0 || Faits.CyclesAvecDocumentDA.count(Cycle) > 0 ||
         NbReponsesGuideCycle(Cycle) > 0;
}

// Works in three stages: read what the dossier still offers into sets, compare each saved row with
// them while noting the codes to remove, then write everything in one block. ChargerSelectionDA
// calls it before adding anything, and the set keys must be built exactly as ChargerCycle builds
// its names.
void NettoyerSelectionDA(const TFaitsDossierAnnuel& Faits) {
  NormaliserOptionsDA();
  NettoyerSectionSyntheseDA();
  std::set<std::pair<std::string, std::string>> classes;  // (class, cycle)
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT PEOD_NOM_CLASSE, CYC_CODE FROM PARAM_EDITION_ORI_DA");
       !q->Eof(); q->Next())
    classes.emplace(TexteDA(*q, "PEOD_NOM_CLASSE"), TexteDA(*q, "CYC_CODE"));
  // The cycle is part of the key, so a document moved to another cycle no longer justifies the
  // item saved under the old one.
  std::set<std::pair<std::string, std::string>> documents;  // (id, cycle)
  for (const TDocument& d : DocumentsComptes()) documents.emplace(d.Id, d.Cycle);
  std::set<std::tuple<std::string, std::string, std::string>> fichiers;  // (cycle, classification, path)
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDA, "SELECT DAA_ID, CYC_CODE, ARBOGED_CH, DOC_CHEMIN FROM DOCUMENT_CYCLE");
       !q->Eof(); q->Next()) {
    // Cycle documents are taken here whether or not they are flagged for inclusion, unlike the
    // account documents: clearing the flag does not by itself remove a saved item.
    documents.emplace(std::to_string(Entier(*q, "DAA_ID")), TexteDA(*q, "CYC_CODE"));
    fichiers.emplace(TexteDA(*q, "CYC_CODE"), TexteDA(*q, "ARBOGED_CH"), TexteDA(*q, "DOC_CHEMIN"));
  }
  std::map<std::string, std::set<std::string>> idsTags;  // read once per tag met
  // Both folders are normalised before they are compared below, since a saved path may use the
  // other separator.
  const std::string repertoire = KELFichier::NormaliserSeparateurs(RepDossierCompta());

  // Statements and row codes are only collected during the reading, so PARAM_EDITION_DA is not
  // changed while the query is running over it.
  std::vector<std::string> requetes;
  bool viderOptions = false;
  std::vector<int32_t> supprimes;
  // Rows whose CYC_CODE is "#" take no part in the checks below.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseDA, "SELECT PED_CODE, CYC_CODE, PED_NOM FROM PARAM_EDITION_DA WHERE CYC_CODE <> \"#\"");
       !q->Eof(); q->Next()) {
    const std::string cycle = TexteDA(*q, "CYC_CODE"), nom = TexteDA(*q, "PED_NOM");
    // A name that matches none of the prefixes below keeps this value, so its row stays.
    bool marque = false;
    if (nom == "#FM" || nom == "#NC") {
      // The account notes of a cycle with a cycle note stay where the reviewer put them: the load would add them
      // back at the end, ticked.
      marque = Faits.NbComptes(cycle) == 0 && (nom == "#FM" || Faits.CyclesAvecNote.count(cycle) == 0);
      // Set as soon as such a row is met, even one that is kept: the options of all "#FM" and
      // "#NC" rows are then emptied by a single statement.
      viderOptions = true;
    } else if (Commence(nom, "*")) {
      // At most 63 characters of the class name after the "*" are compared with the offered
      // classes.
      marque = classes.count({nom.substr(1, 63), cycle}) == 0;
    } else if (Commence(nom, "GED;")) {
      marque = documents.count({IdItem(nom), cycle}) == 0;
    } else if (Commence(nom, "GED_RDPI")) {
      // This tag must be tested before the general "GED_" branch, which its name also matches,
      // because it has no entry in TagsGED.
      double id = 0;
      // Removal is the starting assumption: an id that is not a number leaves it standing, and
      // only a matching "GED" row of DPI_DPA lifts it.
      marque = true;
      if (TryStrToFloat(IdItem(nom), id)) {
        std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
            "DB_D_REVISION", "SELECT COUNT(*) AS N FROM DPI_DPA WHERE (DPI_DPA_TYPE = \"GED\") AND (DPI_DPA_MT = " + KELValSQLJet::Instance().Reel(id) + ")");
        marque = d->Eof() || Entier(*d, "N") == 0;
      }
    } else if (Commence(nom, "GED_")) {
      // Stays null for a "GED_" name with an unknown tag, and such a row is then kept.
      const TTagGED* tag = nullptr;
      for (const TTagGED& t : TagsGED)
        if (nom.compare(0, 8, t.Tag) == 0) tag = &t;
      if (tag != nullptr) {
        // try_emplace creates an empty set the first time a tag is met and reports it through
        // nouveau. Ten saved loans therefore cost one query, and a table without rows is not read
        // again either.
        auto [i, nouveau] = idsTags.try_emplace(tag->Tag);
        if (nouveau)
          for (std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(tag->Base, Format("SELECT DISTINCT %s AS ID FROM %s", tag->Id, tag->Table));
               !d->Eof(); d->Next())
            i->second.insert(std::to_string(Entier(*d, "ID")));
        // Only the id is checked here: unlike for "GED;" items, the cycle plays no part.
        marque = i->second.count(IdItem(nom)) == 0;
      }
    } else if (Commence(nom, "EXT;")) {
      const std::string chemin = nom.substr(4);
      // A file in the dossier's folder is looked up by its bare name with the folder's
      // classification, any other by its full path with an empty classification. "EXT;" + folder +
      // "/plan.pdf" in cycle "B" thus becomes ("B", "Répertoire du dossier", "plan.pdf").
      const bool duDossier = KELFichier::NormaliserSeparateurs(Repertoire(chemin)) == repertoire;
      // The file must still exist on disk and still be attached to the cycle; failing either one
      // removes the row.
      marque = !KELFichier::Existe(chemin) ||
               fichiers.count({cycle, duDossier ? RepertoireDuDossier : "", duDossier ? NomFichier(chemin) : chemin}) == 0;
    }
    if (marque) supprimes.push_back(Entier(*q, "PED_CODE"));
  }
  if (viderOptions) requetes.push_back("UPDATE PARAM_EDITION_DA SET PED_OPTIONS = \"\" WHERE PED_NOM IN (\"#FM\", \"#NC\")");
  // No write block is opened when there is nothing to write.
  if (!requetes.empty() || !supprimes.empty()) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (const std::string& r : requetes) KELBdd::ExecuterSQL(BaseDA, r);
    for (int32_t code : supprimes) KELBdd::ExecuterSQL(BaseDA, Format("DELETE FROM PARAM_EDITION_DA WHERE PED_CODE = %d", code));
    bloc.Terminer();
  }
  // Done even when no row was removed. The load that follows takes each section's highest order as
  // its starting point.
  RenumeroterSelectionDA();
}

// The cleaning must come first: an item that is gone has to leave before the sections are
// completed, and the new orders follow those of the rows that remain.
void ChargerSelectionDA(const TFaitsDossierAnnuel& Faits, const std::function<void(const std::string&)>& Etape) {
  // Calling an empty std::function throws, so the callback is tested here once and ChargerCycle
  // can call its Etape without a test.
  const auto etape = [&](const std::string& t) {
    if (Etape) Etape(t);
  };
  NettoyerSelectionDA(Faits);
  etape("Récupération des informations de notes");
  CompleterSectionSyntheseDA();
  std::vector<std::pair<std::string, bool>> cycles;  // (code, CYC_AUTRES)
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_AUTRES FROM CYCLE ORDER BY CYC_CODE"); !q->Eof();
       q->Next())
    cycles.emplace_back(TexteDA(*q, "CYC_CODE"), q->FieldByName("CYC_AUTRES").AsBoolean());
  // Read once for all cycles, since the query joins three tables; each ChargerCycle picks its own
  // documents out of it.
  const std::vector<TDocument> docs = DocumentsComptes();
  // A cycle flagged CYC_AUTRES is completed even when empty, and the flag is tested first, which
  // saves the content check.
  for (const auto& [cycle, autres] : cycles)
    if (autres || CycleAvecContenu(Faits, cycle)) ChargerCycle(Faits, cycle, docs, etape);
}

// A NULL order is returned as -1, because 0 is the position of a section's first row. NULL texts
// become "", which lets EnregistrerSelectionDA find them unchanged.
std::vector<TLigneSelectionDA> LireSelectionDA() {
  std::vector<TLigneSelectionDA> l;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseDA, "SELECT PED_CODE, CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA ORDER BY PED_CODE");
       !q->Eof(); q->Next())
    l.push_back({Entier(*q, "PED_CODE"), TexteDA(*q, "CYC_CODE"), TexteDA(*q, "PED_NOM"), TexteDA(*q, "PED_OPTIONS"),
                 q->FieldByName("PED_ORDRE").IsNull() ? -1 : Entier(*q, "PED_ORDRE"), q->FieldByName("PED_INCLUS").AsBoolean()});
  return l;
}

std::string TitreIntercalaire(const std::string& Options) {
  // Only the first "=" separates, so a title may contain others: "T=#A=B" gives "A=B". Options
  // without "=" give an empty title.
  const std::string::size_type egal = Options.find('=');
  std::string titre = egal == std::string::npos ? std::string() : Options.substr(egal + 1);
  std::erase(titre, '#');
  return titre;
}

// Updates and inserts only: a stored row that is absent from Lignes is neither changed nor deleted
// here. Lignes is not modified either, so new rows keep their provisional code in the caller's
// copy.
void EnregistrerSelectionDA(const std::vector<TLigneSelectionDA>& Lignes, bool JournalCaisse) {
  // The rows as stored: a row's columns are written only where they differ, so that a choice closed as it was
  // loaded leaves its rows (and the options left NULL) alone.
  std::map<int32_t, TLigneSelectionDA> stockees;
  for (const TLigneSelectionDA& l : LireSelectionDA()) stockees.emplace(l.PED_CODE, l);
  // Pointers are sorted in place of rows, which leaves the caller's order alone and copies no
  // text; they are valid as long as Lignes is not changed.
  std::vector<const TLigneSelectionDA*> ordre;
  for (const TLigneSelectionDA& l : Lignes) ordre.push_back(&l);
  // Codes of 0 or less sort first, so rows made by the window are written before the stored ones.
  std::sort(ordre.begin(), ordre.end(), [](auto* a, auto* b) { return a->PED_CODE < b->PED_CODE; });
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const TLigneSelectionDA* l : ordre) {
    if (l->PED_NOM == "*TIQRAsCtrlCaisse" && !JournalCaisse) continue;
    // The title lives in the options and the name is derived from it: "T=Annexes" gives
    // "#INTERCALAIRE/Annexes", from which LibelleItemDA later reads "Annexes". With an empty title
    // the name stays as it was.
    std::string nom = l->PED_NOM;
    if (TypeEditionNom(nom) == tteIntercalaire && !TitreIntercalaire(l->PED_OPTIONS).empty())
      nom = "#INTERCALAIRE/" + TitreIntercalaire(l->PED_OPTIONS);
    const std::string inclus = l->PED_INCLUS ? "TRUE" : "FALSE";
    // The code alone decides between update and insert. The insert does not supply PED_CODE, so
    // the database has to assign it.
    if (const auto s = stockees.find(l->PED_CODE); s != stockees.end()) {
      std::vector<std::string> colonnes;
      // The comparison uses the derived name, so a separator whose title changed is renamed even
      // though its PED_NOM in the working copy is still the old one.
      if (s->second.PED_NOM != nom) colonnes.push_back("PED_NOM = " + JetDA(nom));
      if (s->second.PED_OPTIONS != l->PED_OPTIONS) colonnes.push_back("PED_OPTIONS = " + JetDA(l->PED_OPTIONS));
      // A NULL order was read as -1 on both sides, so an untouched row does not have -1 written in
      // its place.
      if (s->second.PED_ORDRE != l->PED_ORDRE) colonnes.push_back(Format("PED_ORDRE = %d", l->PED_ORDRE));
      if (s->second.PED_INCLUS != l->PED_INCLUS) colonnes.push_back("PED_INCLUS = " + inclus);
      if (s->second.CYC_CODE != l->CYC_CODE) colonnes.push_back("CYC_CODE = " + JetDA(l->CYC_CODE));
      if (colonnes.empty()) continue;
      std::string affectations;
      // Joins the changed columns with commas, for example "PED_ORDRE = 4, PED_INCLUS = TRUE". The
      // list is never empty here, as a row without differences has already been passed over.
      for (const std::string& c : colonnes) affectations += (affectations.empty() ? "" : ", ") + c;
      KELBdd::ExecuterSQL(BaseDA, "UPDATE PARAM_EDITION_DA SET " + affectations + Format(" WHERE PED_CODE = %d", l->PED_CODE));
    } else
      KELBdd::ExecuterSQL(BaseDA, "INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS) VALUES (" +
                                       JetDA(l->CYC_CODE) + ", " + JetDA(nom) + ", " + JetDA(l->PED_OPTIONS) + Format(", %d, ", l->PED_ORDRE) + inclus + ")");
  }
  bloc.Terminer();
}

// Decides by the prefix of the name, and returns "" when the part that holds the label is missing.
// A name without a known prefix is its own label.
std::string LibelleItemDA(const std::string& Nom, const std::function<std::string(const std::string&)>& LibelleClasse, bool RJ) {
  if (Nom == "#FM") return "Feuilles maîtresses";
  if (Nom == "#NC") return "Notes de comptes";
  if (Commence(Nom, "#INTERCALAIRE")) {
    const std::string::size_type p = Nom.find('/');
    return p == std::string::npos ? std::string() : Nom.substr(p + 1);
  }
  if (Commence(Nom, "*")) {
    // The callback may be empty, and the class then has no label of its own.
    std::string l = LibelleClasse ? LibelleClasse(Nom.substr(1)) : std::string();
    if (RJ && Commence(Nom, "*TIQRAsFactureEtAvoir")) l += " et justificatifs";
    return l;
  }
  if (Commence(Nom, "EXT;")) return NomFichier(Nom.substr(4));
  if (Commence(Nom, "GED;") || Commence(Nom, "GED_")) {
    // The label is everything after the second ";", so it may contain more of them: "GED;12;Note;
    // suite" gives "Note; suite".
    const std::string::size_type a = Nom.find(';'), b = a == std::string::npos ? a : Nom.find(';', a + 1);
    return b == std::string::npos ? std::string() : Nom.substr(b + 1);
  }
  return Nom;
}

}  // namespace kel
