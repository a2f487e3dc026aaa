// The synchronisation of the cycle documents (see the header).
#include "revision/workspace/SynchroDocumentsCycle.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace {

// Carries the cycle documents set up in DB_C_COMPTA into the dossier's own DOCUMENT_CYCLE and
// returns the journal lines to show. The source rows are first read into memory; plain files are
// then copied if asked and linked at once, while GED documents are queued as semicolon-separated
// requests. The queues go to the callbacks of the storage structure, and each answer is matched to
// its row by document code before anything is recorded. Lookups before linking or queuing let a
// later run skip what an earlier one recorded.
std::string TexteDoc(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// A missing column and a null both read as false, so SELECT * tolerates a table without one of the
// optional columns.
bool BooleenDoc(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
int32_t EntierDoc(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

// One source row kept in memory. DocCode is what ties a storage answer back to its row.
struct TDocumentFirme {
  int32_t DocCode = 0, DaaId = 0, ArbogedId = 0;
  std::string Cycle, Chemin, Nom, ArbogedCh;
  bool Copie = false, FicGed = false, ModeleGed = false, InclusDA = false;
};

std::string Lit(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
std::string Bool(bool B) { return KELValSQLJet::Instance().Booleen(B); }

// Tells whether the SELECT returns at least one row; the column it names does not matter.
bool Existe(const std::string& Requete) { return !KELBdd::CreerRequete("DB_D_COMPTA", Requete)->Eof(); }

// Inserts without looking for a duplicate, so callers must test first. A plain file passes its
// path or name with -1 as DaaId; a GED document passes its name and its identifier.
void LierDocument(const std::string& Cycle, const std::string& Chemin, int32_t DaaId, const std::string& ArbogedCh, bool Modele,
                  bool InclusDA) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DAA_ID, ARBOGED_CH, DOC_MODELE_GED, "
                                     "DOC_INCLUS_DA) VALUES (" +
                                         Lit(Cycle) + ", " + Lit(Chemin) + ", " + std::to_string(DaaId) + ", " + Lit(ArbogedCh) +
                                         ", " + Bool(Modele) + ", " + Bool(InclusDA) + ")");
}

}  // namespace

TStockageDocumentsCycle StockageDocumentsCycleGED() {
  TStockageDocumentsCycle s;
  // The authorisation is asked when the synchronisation runs, not when this structure is built.
  s.Disponible = [] { return GEDAutorisee(); };
  s.ArchiverFichiers = [](TStringList& Reponses, const TStringList& Fichiers) { ArchiverListeFichiersGED(Reponses, Fichiers, tegN, false); };
  s.CreerModeles = [](TStringList& Reponses, const TStringList& Modeles) { CreerListeDocumentsModeleGED(Reponses, Modeles, tegN, false); };
  return s;
}

std::vector<std::string> SynchroniserDocumentsCycle(const TStockageDocumentsCycle& Stockage) {
  std::vector<std::string> lignes;
  std::vector<TDocumentFirme> firme;
  {
    // The block destroys the query once the rows are copied, before the work on the dossier
    // begins. Sorting by cycle keeps the copy messages of one cycle together.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT * FROM DOCUMENT_CYCLE ORDER BY CYC_CODE, DOC_MODELE_GED DESC, DOC_FIC_GED DESC, DAA_ID");
    for (q->First(); !q->Eof(); q->Next()) {
      TDocumentFirme d;
      d.DocCode = EntierDoc(*q, "DOC_CODE"), d.DaaId = EntierDoc(*q, "DAA_ID"), d.ArbogedId = EntierDoc(*q, "ARBOGED_ID");
      d.Cycle = TexteDoc(*q, "CYC_CODE"), d.Chemin = TexteDoc(*q, "DOC_CHEMIN"), d.Nom = TexteDoc(*q, "DOC_NOM");
      d.ArbogedCh = TexteDoc(*q, "ARBOGED_CH");
      d.Copie = BooleenDoc(*q, "DOC_COPIE"), d.FicGed = BooleenDoc(*q, "DOC_FIC_GED");
      d.ModeleGed = BooleenDoc(*q, "DOC_MODELE_GED"), d.InclusDA = BooleenDoc(*q, "DOC_INCLUS_DA");
      firme.push_back(d);
    }
  }
  if (firme.empty()) return lignes;
  // Without a callback, or when it answers no, GED documents are skipped without a message, but
  // plain files are still handled.
  const bool ged = Stockage.Disponible && Stockage.Disponible();
  TStringList fichiers, modeles;
  for (const TDocumentFirme& d : firme) {
    std::string nom;
    bool valide = true;
    if (d.Copie) {
      nom = Trim(d.Nom);
      // Without a name the copy keeps the file's own: "Modeles/bilan.xls" becomes "bilan.xls" in
      // the dossier directory.
      if (nom.empty()) nom = std::filesystem::path(d.Chemin).filename().string();
      const std::filesystem::path cible = std::filesystem::path(RepDossierCompta()) / nom;
      const std::string source = std::filesystem::path(d.Chemin).filename().string();
      std::error_code e;
      // A file already there is never overwritten, so changes made to the dossier's copy survive;
      // it goes on to the link test without a message. The error_code forms keep an unreachable
      // path from throwing and ending the whole run.
      if (!std::filesystem::exists(cible, e)) {
        if (!d.Chemin.empty() && std::filesystem::exists(d.Chemin, e)) {
          std::filesystem::copy_file(d.Chemin, cible, std::filesystem::copy_options::skip_existing, e);
          if (e) {
            lignes.push_back(Format("Cycle %s : Erreur de copie du fichier \"%s\" (%s)", d.Cycle, source, e.message()));
            valide = false;
          } else {
            lignes.push_back(
                Format("Cycle %s : Copie du fichier \"%s\" dans le répertoire du dossier sous le nom \"%s\"", d.Cycle, source, nom));
          }
        } else {
          lignes.push_back(Format("Cycle %s : Erreur de copie du fichier \"%s\" (fichier inexistant)", d.Cycle, source));
          // A failed copy must not be linked. Since nothing is recorded, the next run tries it
          // again.
          valide = false;
        }
      }
    }
    // A copied file keeps its bare name here; otherwise a GED document takes its name and a plain
    // file its full path, which becomes DOC_CHEMIN.
    if (nom.empty()) nom = d.FicGed ? d.Nom : d.Chemin;
    if (!valide) continue;
    if (!d.FicGed) {
      // The link is inserted at once, so a second source row with the same cycle and path is also
      // skipped within this run.
      if (!Existe("SELECT DOC_CODE FROM DOCUMENT_CYCLE WHERE (CYC_CODE = " + Lit(d.Cycle) + ") AND (DOC_CHEMIN = " + Lit(nom) + ")"))
        LierDocument(d.Cycle, nom, -1, d.ArbogedCh, d.ModeleGed, d.InclusDA);
      continue;
    }
    if (!ged) continue;
    // A model's document is known by its model, a filed file's by its source path.
    const int32_t modele = d.ModeleGed ? d.DaaId : -1;
    // This pair must stay the same as the one enregistrer inserts, DAA_ID and no origin for a
    // model, -1 and the path for a file. If they differed, the document would be created again at
    // each run.
    const std::string origine = d.ModeleGed ? std::string() : d.Chemin;
    if (Existe("SELECT CYC_CODE FROM CORRESP_MODELES_CYCLES WHERE (CYC_CODE = " + Lit(d.Cycle) + ") AND (DAA_ID_MODELE = " +
               std::to_string(modele) + ") AND (NOM_ORIGINE = " + Lit(origine) + ")"))
      continue;
    // The document code leads both request forms, and the answer is expected to bring it back
    // after its first semicolon.
    if (d.ModeleGed) modeles.push_back(Format("%d;%d;%d", d.DocCode, d.DaaId, d.ArbogedId));
    else fichiers.push_back(Format("%d;%d;%s;%s;%s", d.DocCode, d.ArbogedId, d.ArbogedCh, nom, d.Chemin));
  }
  // Each answer: the document made (its correspondence, its link) or the failure, listed.
  const auto enregistrer = [&](bool Modele, const std::string& Reponse) {
    const size_t p = Reponse.find(';');
    if (p == std::string::npos) return;
    const auto entier = [](const std::string& T, int32_t Defaut) {
      try {
        return StrToInt(Trim(T));
      } catch (const std::exception&) {
        return Defaut;
      }
    };
    // "57;12" means document 57 made for source row 12. An unreadable identifier becomes -1 and is
    // listed as a failure; an unreadable code becomes 0.
    const int32_t id = entier(Reponse.substr(0, p), -1), code = entier(Reponse.substr(p + 1), 0);
    const auto d = std::find_if(firme.begin(), firme.end(), [code](const TDocumentFirme& D) { return D.DocCode == code; });
    // An answer whose code belongs to no source row is dropped without a message.
    if (d == firme.end()) return;
    const char* depuis = Modele ? "du modèle" : "du fichier";
    const std::string cite = Format("\"%s\"", Modele ? d->Nom : d->Chemin);
    // Neither table is written on failure, so the correspondence test lets the document be queued
    // again next time.
    if (id < 0) {
      lignes.push_back(Format("Cycle %s : Erreur de création d'un document dans la GED du dossier à partir %s", d->Cycle, depuis));
      lignes.push_back(cite);
      return;
    }
    // This row is what stops the next run from queuing the same document; the link that follows is
    // what attaches it to the cycle.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO CORRESP_MODELES_CYCLES (CYC_CODE, DAA_ID_MODELE, DAA_ID_DOCUMENT, NOM_ORIGINE) "
                                       "VALUES (" +
                                           Lit(d->Cycle) + ", " + std::to_string(Modele ? d->DaaId : -1) + ", " + std::to_string(id) +
                                           ", " + Lit(Modele ? std::string() : d->Chemin) + ")");
    LierDocument(d->Cycle, d->Nom, id, d->ArbogedCh, Modele, d->InclusDA);
    lignes.push_back(Format("Cycle %s : Création d'un document dans la GED du dossier à partir %s", d->Cycle, depuis));
    lignes.push_back(cite);
  };
  // The storage is called only with requests to send, and files go before models, which sets the
  // order of their messages. An unset callback leaves its queue unsent.
  if (!fichiers.empty() && Stockage.ArchiverFichiers) {
    TStringList resultat;
    Stockage.ArchiverFichiers(resultat, fichiers);
    for (const std::string& r : resultat) enregistrer(false, r);
  }
  if (!modeles.empty() && Stockage.CreerModeles) {
    TStringList resultat;
    Stockage.CreerModeles(resultat, modeles);
    for (const std::string& r : resultat) enregistrer(true, r);
  }
  // The closing advice follows any message, including a successful copy. An empty result does not
  // mean nothing was linked, since linking a plain file without copying it adds no line.
  if (!lignes.empty()) {
    lignes.push_back(std::string());
    lignes.push_back("Les erreurs signalées proviennent de documents qui ont été mis dans le paramétrage général des DAZ.");
    lignes.push_back("Vous devez vérifier pour chacun des cycles concernés, l'existence et l'accès des fichiers.");
    lignes.push_back("Pour cela, vous devez aller dans Fichiers - Paramétrage - Paramétrage des DAZ et du dossier annuel.");
  }
  return lignes;
}

}  // namespace kel
