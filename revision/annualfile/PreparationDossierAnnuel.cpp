// The annual file's preparation (see PreparationDossierAnnuel.h).
#include "revision/annualfile/PreparationDossierAnnuel.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Values reach the SQL text through this quoting, so a label holding a quote character cannot
// break a query; use it for any text added to the queries here.
std::string JetPrep(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }
bool DebutePar(const std::string& s, const std::string& Debut) { return s.rfind(Debut, 0) == 0; }
// The spelling the edition parameters take in their "|" lists.
const char* Litteral(bool b) { return b ? "TRUE" : "FALSE"; }

// Empty for an unknown cycle as well as for a null label; a separator page is then titled with the
// code and a bare dash.
std::string LibelleCycleDA(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + JetPrep(Cycle));
  return q->Eof() || q->FieldByName("CYC_LIB").IsNull() ? std::string() : q->FieldByName("CYC_LIB").AsString();
}

// The "TAG;id;..." name's second part.
std::string Partie(const std::string& Nom, int Indice) {
  // Skips Indice separators, then cuts at the next one or at the end: "GED;152;x" with index 1
  // gives "152". A name with too few separators gives an empty string.
  std::string::size_type debut = 0;
  for (int i = 0; i < Indice; ++i) {
    debut = Nom.find(';', debut);
    if (debut == std::string::npos) return std::string();
    ++debut;
  }
  const std::string::size_type fin = Nom.find(';', debut);
  return Nom.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

// Holds one run: the steps append to R in print order and Executer hands it over. The object keeps
// references to its two arguments, so it must not outlive the call that made it.
class TPreparation {
public:
  TPreparation(const TParametresPreparationDA& P, const TFaitsDossierAnnuel& Faits) : FP(P), FFaits(Faits) {}

  // The order of the calls is the order of the printed pages: head, synthesis, cycles,
  // questionnaire, dashboard. Moving a call moves its pages.
  TResultatPreparationDA Executer() {
    if (!FP.PageDeGarde.empty()) Ajouter("Page de garde", FP.PageDeGarde);
    if (!FP.Sommaire.empty()) Ajouter("Sommaire", FP.Sommaire);
    // Taken before Synthese adds anything, so it counts the cover and the contents page alone: 0,
    // 1 or 2.
    R.NbDocumentsTete = static_cast<int>(R.Documents.size());
    Synthese();
    Cycles();
    if (FP.AntiBlanchiment) AntiBlanchiment();
    if (FP.TableauDeBord) {
      Ajouter("Tableau de bord de révision P1", "*TIQRTableauBordRevision");
      Ajouter("Tableau de bord de révision P2", "*TIQRTableauBordRevision2");
      Ajouter("Tableau de bord de révision P3", "*TIQRTableauBordRevision3");
    }
    // Adds no document; it can only set Abandon, and the list already built is still returned with
    // it.
    VerifierDossiersReciproques();
    // R is a member, so a plain return would copy it; after the move the object must not be used
    // again.
    return std::move(R);
  }

private:
  void Ajouter(const std::string& Libelle, const std::string& Etat) { R.Documents.push_back({Libelle, Etat}); }

  // Returns pointers into FP.Copie, valid while that vector is unchanged. Unticked rows are
  // returned too, so the callers test PED_INCLUS. Cycles compare as text, bounds included: from
  // "A" to "C", "B1" is taken but "C1", which sorts after "C", is not.
  std::vector<const TLigneSelectionDA*> Lignes(bool Synthese) const {
    std::vector<const TLigneSelectionDA*> l;
    for (const TLigneSelectionDA& x : FP.Copie)
      if (Synthese ? x.CYC_CODE == "#" : x.CYC_CODE != "#" && x.CYC_CODE >= FP.CycleDebut && x.CYC_CODE <= FP.CycleFin) l.push_back(&x);
    // Rows of equal rank are settled by PED_CODE, because std::sort promises no order among
    // equals.
    std::sort(l.begin(), l.end(), [](auto* a, auto* b) {
      if (a->CYC_CODE != b->CYC_CODE) return a->CYC_CODE < b->CYC_CODE;
      return a->PED_ORDRE != b->PED_ORDRE ? a->PED_ORDRE < b->PED_ORDRE : a->PED_CODE < b->PED_CODE;
    });
    return l;
  }

  // Items are recognised by their exact name, and a ticked name no branch knows is taken for a
  // note recipient. A new kind of synthesis item therefore needs its own branch before the last
  // one, even an empty one like the dashboard's, or it would print as recipient notes.
  void Synthese() {
    // These keep a repeated item from printing twice, and the automatic notes from being added for
    // more than one recipient.
    bool coherence = false, reciproques = false, notesAuto = false;
    for (const TLigneSelectionDA* l : Lignes(true)) {
      const std::string& nom = l->PED_NOM;
      if (DebutePar(nom, "#INTERCALAIRE")) {
        if (l->PED_INCLUS && !FP.IntercalaireCompl.empty()) Ajouter(TitreIntercalaire(l->PED_OPTIONS), FP.IntercalaireCompl);
      } else if (nom == "Points en suspens") {
        if (l->PED_INCLUS) Ajouter("Points en suspens", "*TIQRAsEditionPtSuspens");
      } else if (nom == "Synthèse des notes de cycles") {
        if (l->PED_INCLUS) Ajouter("Notes de cycle", "*TIQRNoteCycle");
      } else if (nom == "Contrôle de cohérence") {
        if (l->PED_INCLUS && !coherence) {
          // Sets the local guard and the result's flag together, so the controls are asked for
          // exactly when their print is listed.
          coherence = R.ControleCoherence = true;
          // The whole text is compared, not each option: "CC_DET=1#CC_NORM=1#", or the same pairs
          // in another order, gives the normal print. This relies on the options being stored in
          // their normalised form.
          if (l->PED_OPTIONS == "CC_DET=1#CC_NORM=0#")
            Ajouter("Contrôle de cohérence détaillé", "*TIQRAsEditionControlCoherenceDet");
          else
            Ajouter("Contrôle de cohérence", "*TIQRAsEditionControlCoherenceNorm");
        }
      } else if (nom == "Edition des comptes réciproques") {
        // The query stands last so that it runs only for a ticked item not yet printed; with no
        // reciprocal account the item adds nothing.
        if (l->PED_INCLUS && !reciproques && !KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM COMPTE_RECIPROQUE")->Eof()) {
          reciproques = true;
          Ajouter("Comptes réciproques", "*TIQRComptesReciproques");
        }
      } else if (nom == "Edition du tableau de bord de révision") {
      } else if (l->PED_INCLUS) {
        // "Associé (A1)" splits into the label "Associé" and the code "A1"; a name without a
        // parenthesis leaves the code empty, and the recipient is then looked up by label alone.
        std::string libelle = nom, code;
        if (const std::string::size_type p = nom.find('('); p != std::string::npos) {
          libelle = Trim(nom.substr(0, p));
          code = nom.substr(p + 1);
          std::erase(code, ')');
        }
        // Tested at the first ticked recipient only, so the automatic notes come just before the
        // recipients' own notes, and never without a recipient ticked.
        if (!notesAuto && NotesSyntheseAutoActive()) Ajouter("Notes de synthèses automatique", "*TIQRLettreRevision|NOTE_KEL_AUTO");
        notesAuto = true;
        // The edition receives the recipient's DN_CODE, not its label; with no matching recipient
        // the parameter after "|" is empty.
        Ajouter("Notes de synthèses - " + libelle, "*TIQRLettreRevision|" + CodeDestinataireNote(libelle, code));
      }
    }
  }

  // Remembers the answer per cycle, since Cycles asks for each item of the same cycle. The facts
  // must not change during the run.
  bool Contenu(const std::string& Cycle) {
    // The false is a placeholder: nouveau tells a first request, whose real answer is then
    // computed and stored.
    auto [i, nouveau] = FContenu.try_emplace(Cycle, false);
    if (nouveau) i->second = CycleAvecContenu(FFaits, Cycle);
    return i->second;
  }

  // Each ticked row passes two stages. Its document is listed only when the cycle has content; the
  // follow-up flags, the VAT totals and the supporting documents that come after depend on the
  // item's name and the settings, not on that test.
  void Cycles() {
    for (const TLigneSelectionDA* l : Lignes(false)) {
      if (!l->PED_INCLUS) continue;
      const std::string& c = l->CYC_CODE;
      const std::string& nom = l->PED_NOM;
      if (DebutePar(nom, "#INTERCALAIRE")) {
        // The cycle's own separator goes first, so an additional separator page ticked at the head
        // of a cycle still follows it. Neither waits for the cycle to have content.
        Separateur(c);
        if (!FP.IntercalaireCompl.empty()) Ajouter(TitreIntercalaire(l->PED_OPTIONS), FP.IntercalaireCompl);
        continue;
      }
      // A cycle without content lists no edition and no file, and so gets no separator page from
      // them.
      if (Contenu(c)) {
        // Content is wider than accounts: a cycle may pass the test above and still have none,
        // hence the separate count for the master sheet and the notes.
        const bool comptes = FFaits.NbComptes(c) > 0;
        if (nom == "#FM") {
          if (comptes) {
            // The cycle is passed twice, as both ends of a range. For cycle "A" with only
            // CollectifsGeneraux set, the text ends in "|A|A|FALSE|TRUE|TRUE|FALSE"; the
            // parameters go by position, so their order must be kept.
            Edition("Feuille maîtresse", "*TIQREditionBalanceFeuilleMaitresse|" + c + "|" + c + "|" + Litteral(FP.SautPageBilanGestion) +
                                             "|TRUE|" + Litteral(FP.CollectifsGeneraux) + "|" + Litteral(FP.DetailClientsFournisseurs),
                    c);
            R.FeuillesMaitresses = true;
          }
        } else if (nom == "#NC") {
          // A note written on the cycle is enough to print this list, even without any account.
          // The setting is passed negated: NoteCycleDansNotes true sends FALSE.
          if (comptes || FFaits.CyclesAvecNote.count(c) > 0)
            Edition("Notes des comptes", "*TIQRListeNoteCycle|" + c + "|" + c + "|" + Litteral(!FP.NoteCycleDansNotes) + "|TRUE", c);
        } else if (nom == "Guide de révision") {
          const std::string lib = LibelleClasse("TIQRGuideRevision");
          Edition(lib.empty() ? "Guide de révision" : lib, "*TIQRGuideRevision|" + c + "|" + c, c);
        } else if (DebutePar(nom, "*TIQR")) {
          // The class is looked up without its leading "*", while the document keeps it, followed
          // by the cycle as both ends of the range.
          Edition(LibelleClasse(nom.substr(1)), nom + "|" + c + "|" + c, c);
        } else if (DebutePar(nom, "GED;") || DebutePar(nom, "GED_")) {
          // Without the authorised store the item is dropped silently, with no error line.
          if (FP.GED) DocumentGED(Partie(nom, 1), c);
        } else if (DebutePar(nom, "EXT;")) {
          // All that follows "EXT;" is the path, so a ";" inside a file name is kept, which Partie
          // would cut.
          DocumentExterne(nom.substr(4), c);
        }
      }
      if (DebutePar(nom, "*TIQRTVA") || DebutePar(nom, "*TIQRRapprochementTVA") || DebutePar(nom, "*TIQRRecupTVAsurBS") ||
          nom == "*TIQRRecapCerfaTVA") {
        // The first VAT item met decides: once ControleTVA is set, later items leave
        // RapprochementTVA as it is. The test must therefore stay before the assignment that
        // follows.
        if (!R.ControleTVA) R.RapprochementTVA = DebutePar(nom, "*TIQRRapprochementTVA");
        R.ControleTVA = true;
      }
      if (DebutePar(nom, "*TIQRAsFraisFi")) R.FraisFinancier = true;
      if (nom == "*TIQREditionDetailEncaisTVA" && FP.TotauxEncaissementsTVA) {
        // The totals go with the detail, copied as an outside document of the cycle.
        const std::string pdf = FP.TotauxEncaissementsTVA();
        // With the error_code forms, a file that cannot be examined or deleted raises no exception
        // and does not stop the preparation.
        std::error_code ec;
        if (!pdf.empty() && fs::exists(pdf, ec)) {
          DocumentExterne(pdf, c);
          // Deleted only after DocumentExterne has taken its copy; the copy is what the document
          // list names.
          fs::remove(pdf, ec);
        }
      }
      if (FP.PiecesJustificatives && FP.GED) {
        // Both calls take the class name without its "*" and choose by exact name, so an item that
        // is neither kind attaches nothing.
        JustificatifsImmobilisations(nom.substr(1));
        JustificatifsEcritures(nom.substr(1));
      }
    }
  }

  // The fixed-asset lists' supporting documents: those of the assets in service at the revision date (not planned,
  // not made from an intra-group or a merger entry); the structure lists take the assets their components name.
  void JustificatifsImmobilisations(const std::string& Classe) {
    static const char* const Listes[] = {"TIQRListeImmosNPCI",         "TIQRListeImmosIMNUM",         "TIQRListeImmosREG",
                                         "TIQRListeImmosSEC",          "TIQRListeImmosDateEntree",    "TIQRListeAcquisitionsNPCI",
                                         "TIQRListeAcquisitionsIMNUM", "TIQRListeAcquisitionsREG",    "TIQRListeAcquisitionsSEC",
                                         "TIQRListeAcquisitionsDateEntree"};
    const bool structure = Classe == "TIQRListeImmosIMSTRUCT" || Classe == "TIQRListeAcquisitionsIMSTRUCT";
    if (!structure && std::find(std::begin(Listes), std::end(Listes), Classe) == std::end(Listes)) return;
    // A dossier may have no fixed-asset base open; its lists then simply go without supporting
    // documents.
    const TKELDataBase* immo = TKELDataBase::ChercherDataBase("DB_D_IMMO");
    if (immo == nullptr || !immo->Connected()) return;
    // Id carries three cases: above 0 a stored document, 0 no document, -1 an asset left out of
    // the lists.
    struct TImmo {
      std::string Num, Struct;
      TDateTime Date;
      bool Tete;
      int32_t Id;
    };
    std::vector<TImmo> immos;
    const TDateTime revision = DateRevision();
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             "DB_D_IMMO", "SELECT IM_NUM, IM_STRUCT, IM_STRUCT_TYPE, IM_DATE, IM_DAA_ID, IM_PREV, IM_INTIT_ORIG_INT FROM IMMOBILISATIONS ORDER BY IM_NUM");
         !q->Eof(); q->Next()) {
      const auto texte = [&](const char* c) { return q->FieldByName(c).IsNull() ? std::string() : Trim(q->FieldByName(c).AsString()); };
      const int32_t origine = q->FieldByName("IM_INTIT_ORIG_INT").IsNull() ? 0 : q->FieldByName("IM_INTIT_ORIG_INT").AsInteger();
      // A missing date becomes 0, which counts as before the revision date, so an undated asset is
      // kept.
      const TDateTime date = q->FieldByName("IM_DATE").IsNull() ? 0 : q->FieldByName("IM_DATE").AsDateTime();
      // Planned assets are not even stored, so they cannot bring their structure in either.
      if (!q->FieldByName("IM_PREV").IsNull() && q->FieldByName("IM_PREV").AsBoolean()) continue;
      immos.push_back({texte("IM_NUM"), texte("IM_STRUCT"), date, !q->FieldByName("IM_STRUCT_TYPE").IsNull() && q->FieldByName("IM_STRUCT_TYPE").AsBoolean(),
                       q->FieldByName("IM_DAA_ID").IsNull() ? 0 : q->FieldByName("IM_DAA_ID").AsInteger()});
      // Overwrites the document id just stored, so both later tests, above 0 and different from
      // -1, reject the asset.
      if (origine == 3 || origine == 7 || date > revision) immos.back().Id = -1;  // not listed
    }
    std::vector<int32_t> ids;
    if (!structure) {
      for (const TImmo& i : immos)
        if (i.Id > 0) ids.push_back(i.Id);
    } else {
      // Two passes: first the numbers of the listed components and of the structures they name,
      // then the assets bearing those numbers. A component "12" of structure "10" brings in both
      // "10" and "12", each with its document if it has one; a head that no listed component names
      // stays out.
      std::set<std::string> numeros;
      for (const TImmo& i : immos)
        if (i.Id != -1 && !i.Tete) {
          if (!i.Struct.empty()) numeros.insert(i.Struct);
          numeros.insert(i.Num);
        }
      // Going over immos again, rather than over the set, keeps the IM_NUM order of the query.
      for (const TImmo& i : immos)
        if (numeros.count(i.Num) > 0 && i.Date < revision && i.Id > 0) ids.push_back(i.Id);
    }
    AttacherDocuments(ids);
  }

  // The store's documents attached to the preview under their file names, a name already listed once.
  void AttacherDocuments(const std::vector<int32_t>& Ids) {
    for (const int32_t id : Ids) {
      // A document the store no longer holds is skipped without an error line, unlike an item that
      // names the document itself.
      const std::string fichier = FP.TrouverDocument ? FP.TrouverDocument(id) : std::string();
      if (fichier.empty()) continue;
      const std::string nom = fs::path(fichier).filename().string();
      // The comparison is on the file name, so an invoice linked from two lists is attached once.
      // Files included by a cycle item are labelled "A - name" and do not count as the same.
      if (std::any_of(R.Documents.begin(), R.Documents.end(), [&](const TDocumentDA& d) { return d.Libelle == nom; })) continue;
      R.Fichiers.push_back(fichier);
      Ajouter(nom, fichier);
    }
  }

  // The document ids of a column of links ("GED;<id>") a query lists, in its order.
  static void IdsDesLiens(const std::string& Base, const std::string& Sql, const std::vector<std::string>& Colonnes,
                          std::vector<int32_t>& Ids) {
    // One id at most per row: the columns are tried in the order given and the first valid link
    // wins. With {"LE_GED", "ECR_GED"}, the entry's document is used only when its line has none.
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql); !q->Eof(); q->Next())
      for (const std::string& c : Colonnes) {
        // A null column gives -1 and is passed over like a link without a usable number.
        const int32_t id = q->FieldByName(c).IsNull() ? -1 : NumeroDocumentGED(Trim(q->FieldByName(c).AsString()));
        if (id > 0) {
          Ids.push_back(id);
          break;
        }
      }
  }

  // The supporting documents of the year-end assistants' lists: the invoices and credit notes of a nature, the
  // prepaid and accrued charges and products of a mode (the revision side's rows), the periodic charges and
  // products of a type (the document of their entry line, else of its entry).
  void JustificatifsEcritures(const std::string& Classe) {
    static const char* const Natures[] = {"AAE", "AAR", "AARI", "FAE", "FAR", "FARI",
                                          "SDAC", "SDAF", "SDAFI", "SDPC", "SDPF", "SDPFI"};
    static const std::pair<const char*, int> Modes[] = {{"TIQRAsChargeConstateAvance", 0}, {"TIQRAsProduitConstateAvance", 1},
                                                        {"TIQRAsChargeAPayer", 2}, {"TIQRAsProduitRecevoir", 3}};
    static const std::pair<const char*, int> Periodiques[] = {{"TIQRAsProduitPeriodiqueConstAvance", 3},
                                                              {"TIQRAsChargePeriodiqueConstAvance", 0}};
    const KELValSQL& jet = KELValSQLJet::Instance();
    std::vector<int32_t> ids;
    const std::string facture = "TIQRAsFactureEtAvoir";
    if (DebutePar(Classe, facture)) {
      // What follows the prefix is the nature: "TIQRAsFactureEtAvoirFAE" gives "FAE". An unlisted
      // ending returns before any query.
      const std::string nature = Classe.substr(facture.size());
      if (std::find(std::begin(Natures), std::end(Natures), nature) == std::end(Natures)) return;
      IdsDesLiens("DB_D_REVISION",
                  "SELECT FAC_GED FROM FAC_ECRITURE WHERE " +
                      AjouterFiltreRevNP1("(FAC_GED <> \"\") AND (EA_CODE_NATURE = " + jet.Texte(nature) + ")", "FAC_REV_NP1", false),
                  {"FAC_GED"}, ids);
    }
    // At most one mode matches the class; for any other class ids stays empty and nothing is
    // attached.
    for (const auto& [classe, mode] : Modes)
      if (Classe == classe)
        IdsDesLiens("DB_D_REVISION",
                    "SELECT ECR_GED FROM CHARGE_CONSTATE_AVANCE WHERE " +
                        AjouterFiltreRevNP1(Format("(ECR_GED <> \"\") AND (CCA_MODE = %d)", mode), "CCA_REV_NP1", false),
                    {"ECR_GED"}, ids);
    for (const auto& [classe, type] : Periodiques) {
      if (Classe != classe) continue;
      // The line codes are in the revision base and the entries in the accounting base, so the
      // codes are read first and each line is then looked up separately, keeping the CPER_CODE
      // order. The LE_CODE > 0 filter also drops nulls, so the read needs no null test.
      std::vector<int32_t> lignes;
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               "DB_D_REVISION", Format("SELECT LE_CODE FROM CHARGE_PERIODIQUE WHERE (CPER_TYPE_CHARGE = %d) AND (LE_CODE > 0) "
                                       "ORDER BY CPER_CODE",
                                       type));
           !q->Eof(); q->Next())
        lignes.push_back(q->FieldByName("LE_CODE").AsInteger());
      for (const int32_t le : lignes)
        IdsDesLiens("DB_D_COMPTA",
                    Format("SELECT LE_GED, ECR_GED FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                           "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.LE_CODE = %d)",
                           le),
                    {"LE_GED", "ECR_GED"}, ids);
    }
    AttacherDocuments(ids);
  }

  // Only the label is wanted; the code and the cycles are required by the call and dropped.
  static std::string LibelleClasse(const std::string& Classe) {
    std::string lib, cycles;
    TCodeORI code{};
    TrouverEditionORI(Classe, lib, code, cycles);
    return lib;
  }

  // Called just before a cycle's document is added, so the page appears with the cycle's first
  // document and once only: the insertion into FIntercal fails the second time. Without a
  // separator model nothing is added.
  void Separateur(const std::string& Cycle) {
    if (FP.Intercalaire.empty() || !FIntercal.insert(Cycle).second) return;
    Ajouter(Cycle + " - " + LibelleCycleDA(Cycle), FP.Intercalaire);
  }

  // Separator first, then the document. The "A - label" form is what ValeurChampDA later cuts up
  // for CYC_CODE and CYC_LIB, so the two must change together.
  void Edition(const std::string& Libelle, const std::string& Etat, const std::string& Cycle) {
    Separateur(Cycle);
    Ajouter(Cycle + " - " + Libelle, Etat);
  }

  // The extension is compared in capitals, so "bilan.pdf" passes as ".PDF". The separator is added
  // only once the file is accepted: a refused file leaves an error line and no separator page of
  // its own.
  void Inclure(const std::string& Fichier, const std::string& Cycle) {
    const fs::path f(Fichier);
    const std::string nom = f.filename().string(), extension = UpperCase(f.extension().string());
    if (extension.empty()) {
      R.Erreurs.push_back(Format("Inclusion du fichier \"%s\" impossible, les fichiers sans extension ne peuvent être inclus au dossier annuel", nom.c_str()));
    } else if (extension == ".PDF" || extension == ".DOC" || extension == ".DOCX" || extension == ".XLS" || extension == ".XLSX") {
      Separateur(Cycle);
      Ajouter(Cycle + " - " + nom, Fichier);
    } else {
      R.Erreurs.push_back(Format("Inclusion du fichier \"%s\" impossible, les fichiers au format \"%s\" ne peuvent être inclus au dossier annuel",
                                 nom.c_str(), extension.c_str()));
    }
  }

  void DocumentGED(const std::string& Id, const std::string& Cycle) {
    int64_t id = 0;
    TryStrToInt64(Id, id);
    const std::string fichier = FP.TrouverDocument ? FP.TrouverDocument(static_cast<int32_t>(id)) : std::string();
    // The error line takes the place of the document, and the preparation goes on with the next
    // item.
    if (fichier.empty()) {
      R.Erreurs.push_back(Format("Erreur de récupération du fichier, le fichier référencé sous le code DaaId N°%d n'existe plus dans la GED.",
                                 static_cast<int32_t>(id)));
      return;
    }
    // Recorded before the format is checked, so a fetched file that Inclure refuses is still among
    // those to delete.
    R.Fichiers.push_back(fichier);
    Inclure(fichier, Cycle);
  }

  void DocumentExterne(const std::string& Chemin, const std::string& Cycle) {
    fs::path source(Chemin);
    // A bare name such as "releve.pdf" is looked for in the dossier's accounting folder; a path
    // with either kind of slash is used as given.
    if (Chemin.find_first_of("/\\") == std::string::npos) source = fs::path(RepDossierCompta()) / Chemin;
    // Cuts after the last slash of either kind: "C:\docs\a.pdf" gives "a.pdf".
    std::string nom = Chemin.substr(Chemin.find_last_of("/\\") == std::string::npos ? 0 : Chemin.find_last_of("/\\") + 1);
    const fs::path copie = fs::path(FP.RepertoireCopies) / nom;
    std::error_code ec;
    fs::create_directories(FP.RepertoireCopies, ec);
    fs::copy_file(source, copie, fs::copy_options::overwrite_existing, ec);
    R.Fichiers.push_back(copie.string());
    Inclure(copie.string(), Cycle);
  }

  // The questionnaire's layouts the standard booklet chains for the example, those whose answers the dossier holds.
  void AntiBlanchiment() {
    // Without the standard booklet's base there are no layouts to print, so the questionnaire is
    // left out silently.
    const TKELDataBase* plaquette = TKELDataBase::ChercherDataBase("DB_C_PLAQVR");
    if (plaquette == nullptr || !plaquette->Connected()) return;
    std::set<std::string> presents;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE"); !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("EC_CODE").AsString();
      if (!DebutePar(code, "LCB_")) continue;
      // The search starts after "LCB_", so "LCB_QTR_05" is reduced to "LCB_QTR". A code with no
      // second underscore is kept whole, as substr then runs to the end.
      const std::string::size_type second = code.find('_', 4);
      presents.insert(code.substr(0, second));
    }
    std::vector<std::string> codes;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             "DB_C_PLAQVR", "SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = \"A_EXEMPLE\" ORDER BY EE_ORDRE");
         !q->Eof(); q->Next())
      if (const std::string c = Trim(q->FieldByName("ETA_CODE").AsString()); DebutePar(c, "LCB_")) codes.push_back(c);
    const auto present = [&](const std::string& c) { return presents.count(c) > 0; };
    // The booklet's chaining gives the order, the dossier's answers decide what is kept.
    for (const std::string& c : codes) {
      // The first page stands for the pair: "LCB_QTR2" in the chaining matches no branch, so it is
      // not printed twice. The second questionnaire below works the same way.
      if (c == "LCB_QTR1" && present("LCB_QTR")) {
        Etat("LCB_QTR1");
        Etat("LCB_QTR2");
      } else if (c == "LCB_AMM1" && present("LCB_AMM")) {
        Etat("LCB_AMM1");
        Etat("LCB_AMM2");
      } else if (c == "LCB_BEN01") {
        // "LCB_BEN01" only marks the place of all the beneficiaries. For i = 3 the answers are
        // sought under "LCB_BEN°003" and the layout under "LCB_BEN03"; gaps in the numbering are
        // allowed. The number is kept only when Etat added a page, so Beneficiaires stays in step
        // with the pages.
        for (int32_t i = 1; i <= 20; ++i)
          if (present(Format("LCB_BEN°%03d", i)) && Etat(Format("LCB_BEN%02d", i), i)) R.Beneficiaires.push_back(i);
      } else if ((c == "LCB_DNR" || c == "LCB_EOP" || c == "LCB_NOTE" || c == "LCB_PM" || c == "LCB_PP" || c == "LCB_RI") && present(c)) {
        Etat(c);
      }
    }
  }

  // A standard state of the booklet, when the booklet has it; the groupings its layout reads collected, a
  // beneficiary's numbered with it.
  bool Etat(const std::string& Code, int32_t Beneficiaire = 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT ETA_LIB, ETA_VRE FROM ETAT WHERE ETA_CODE = " + JetPrep(Code));
    if (q->Eof()) return false;
    const std::string mise = (fs::path(FP.RepertoireEtats) / Trim(q->FieldByName("ETA_VRE").AsString())).string();
    Ajouter(q->FieldByName("ETA_LIB").IsNull() ? std::string() : q->FieldByName("ETA_LIB").AsString(), mise + ";DB_TEMP;TMP_REGROUP");
    std::error_code ec;
    // The document is listed in any case, but its groupings can only be read from a layout that
    // exists on disk.
    if (fs::is_regular_file(mise, ec)) {
      bool initialise = false;
      LancerLiaisonExcelRegroupements(mise, R.Regroupements, Beneficiaire, "", "", nullptr, initialise, nullptr);
    }
    return true;
  }

  // Reads the distinct pairs first, then looks each one up in the common base. The first one
  // missing sets Abandon and ends the search, so one warning is given however many are missing.
  void VerifierDossiersReciproques() {
    std::vector<std::pair<std::string, std::string>> dossiers;
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT CR_DOS_PARA, CR_CAB_PARA FROM COMPTE_RECIPROQUE");
         !q->Eof(); q->Next())
      dossiers.emplace_back(q->FieldByName("CR_CAB_PARA").IsNull() ? std::string() : q->FieldByName("CR_CAB_PARA").AsString(),
                            q->FieldByName("CR_DOS_PARA").IsNull() ? std::string() : q->FieldByName("CR_DOS_PARA").AsString());
    for (const auto& [cabinet, dossier] : dossiers)
      if (KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE (CAB_CODE = " + JetPrep(cabinet) + ") AND (DOS_CODE = " +
                                                   JetPrep(dossier) + ")")
              ->Eof()) {
        R.Abandon = "Dossier réciproque non trouvé !\r\nVeuillez retourner dans l'DAZ réciprocité des comptes, afin de corriger l'anomalie.";
        return;
      }
  }

  const TParametresPreparationDA& FP;
  const TFaitsDossierAnnuel& FFaits;
  TResultatPreparationDA R;
  // Cycles whose separator page has been added.
  std::set<std::string> FIntercal;
  // Answers of Contenu, by cycle.
  std::map<std::string, bool> FContenu;
};

}  // namespace

// Champ names the field at fault: 1 only when the end cycle is unknown, 0 otherwise, success
// included. The bounds compare as text, as in Lignes, and a reversed range is refused before any
// query.
std::string VerifierCyclesDA(const std::string& Debut, const std::string& Fin, int& Champ) {
  Champ = 0;
  if (Debut > Fin) return "Les cycles sont inversés !";
  const auto existe = [](const std::string& c) {
    return !KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE FROM CYCLE WHERE CYC_CODE = " + JetPrep(c))->Eof();
  };
  if (!existe(Debut)) return Format("Cycle \"%s\" inexistant !", Debut.c_str());
  // Set ahead of the test so the failing return carries it, then put back to 0 on success.
  Champ = 1;
  if (!existe(Fin)) return Format("Cycle \"%s\" inexistant !", Fin.c_str());
  Champ = 0;
  return std::string();
}

// The label must match exactly. Without a code, the first row found is taken when several
// recipients share the label; giving the code settles which one is meant.
std::string CodeDestinataireNote(const std::string& Libelle, const std::string& Code) {
  std::string sql = "SELECT DN_CODE FROM DESTINATAIRE_NOTE WHERE (DN_LIB = " + JetPrep(Libelle) + ")";
  if (!Code.empty()) sql += " AND (DN_CODE = " + JetPrep(Code) + ")";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", sql);
  return q->Eof() ? std::string() : Trim(q->FieldByName("DN_CODE").AsString());
}

TResultatPreparationDA PreparerDossierAnnuel(const TParametresPreparationDA& P, const TFaitsDossierAnnuel& Faits) {
  return TPreparation(P, Faits).Executer();
}

// The return value says whether the code is known here, not whether it has a value: a known code
// can return true with Valeur empty.
bool ValeurChampDA(const std::string& Code, const std::vector<std::string>& Libelles, int Courant,
                   const std::function<int(int)>& PremierePage, const std::string& Mission, std::string& Valeur) {
  Valeur.clear();
  // An index outside the list, -1 for instance, gives an empty label rather than a bad access.
  const std::string libelle = Courant >= 0 && static_cast<size_t>(Courant) < Libelles.size() ? Libelles[static_cast<size_t>(Courant)] : std::string();
  if (Code == "CYC_CODE") {
    // Counts on the "A - label" form and a cycle code of one character.
    Valeur = libelle.substr(0, 1);
    return true;
  }
  if (Code == "CYC_LIB") {
    // Skips the four characters of "A - ": "A - Stocks" gives "Stocks". A shorter label gives an
    // empty value.
    Valeur = libelle.size() > 4 ? libelle.substr(4) : std::string();
    return true;
  }
  if (DebutePar(Code, "N°P") || DebutePar(Code, "N°E")) {
    // "N°" is four bytes in UTF-8: the number follows the letter.
    const std::string::size_type lettre = Code.find_first_of("PE");
    int64_t n = 0;
    // The number indexes the labels directly, from 0, and 0 itself is refused. With five labels,
    // "N°E4" gives the last one and "N°E5" stays empty. "N°P4" asks PremierePage(4), so the caller
    // must supply a callable function.
    if (TryStrToInt64(Code.substr(lettre + 1), n) && n > 0 && n < static_cast<int64_t>(Libelles.size()))
      Valeur = Code[lettre] == 'E' ? Libelles[static_cast<size_t>(n)] : std::to_string(PremierePage(static_cast<int>(n)));
    return true;
  }
  if (Code == "TITRE_INTER") {
    Valeur = libelle;
    return true;
  }
  if (Code == "DATE") {
    Valeur = DateToStr(Now());
    return true;
  }
  if (Code == "MISSION") {
    Valeur = Mission == "Aucune mission" ? std::string() : Mission;
    return true;
  }
  // Valeur has been cleared by now, so the caller must look at the result before using it.
  return false;
}

}  // namespace kel
