// The approved platform's status rows and notices.
#include "platformlink/U_PlateformeAgreee.h"

#include <climits>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/sql/KELSQL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/StatutsPA.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_KELPaniere.h"
#include "platformlink/U_WebServiceIPraxova.h"

namespace kel {

namespace {

// The database holding STATUT_PA and the LIGNE_ECRITURE it is joined with.
const char* const BasePA = "DB_D_COMPTA";

std::string LitteralPA(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The existence test comes first so that the module is not asked for its mode before it has been
// created; without it the answer is false and the COM route is taken.
bool AccesEntreprisePA() { return DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient(); }

}  // namespace

// ---- Status client ----------------------------------------------------------------------------------------------

TClientPic::TClientPic() = default;
TClientPic::~TClientPic() = default;

// Opens one of two routes: the web service under client access, else the PIC dialogue. It is
// called before each sending and returns at once when connected; after a failure Connecte stays
// false, so the next sending tries again. Standard exceptions end in the log, and the caller only
// sees Connecte.
void TClientPic::Connecter() {
  if (Connecte) return;
  try {
    if (AccesEntreprisePA()) {
      WSPic = std::make_unique<TWebServicePic>(URLPlateformeWeb());
      Connecte = WSPic != nullptr;
      if (!Connecte) KELLog::Signaler("TClientPic.Connecter : Impossible d'instancier le WebService.");
      return;
    }
    PIC = CreerDialogueQuibClient<TPIC>(false);
    // Evaluated left to right: the dossier code is set only on a dialogue that has connected, and
    // a failure at any step counts as no connection.
    Connecte = PIC && PIC->Connecter() && PIC->DefinirCodeDossier(IdentifiantDossierGED());
    if (!Connecte) KELLog::Signaler("TClientPic.Connecter : Échec de la connexion.");
  } catch (const std::exception& e) {
    Connecte = false;
    KELLog::Signaler(std::string("TClientPic.Connecter (Exception) : ") + e.what());
  }
}

bool TClientPic::EnvoyerStatut(const std::string& DocPic, int64_t DaaIdGed, int32_t EcrCode, int32_t NouveauStatut,
                               std::string& MsgErreur) {
  MsgErreur.clear();
  Connecter();
  // MsgErreur is still empty here, so NotifierPaiementFactureMultiple reports no line for an
  // invoice that failed for want of a connection.
  if (!Connecte) return false;
  bool succes = false;
  if (PIC) {
    // The dialogue takes a 32-bit identifier. One such as 3000000000, above 2147483647, throws
    // instead of being silently turned into another document's number.
    if (DaaIdGed < INT32_MIN || DaaIdGed > INT32_MAX)
      throw ERangeError(Format("L'identifiant GED %lld dépasse les entiers 32 bits", static_cast<long long>(DaaIdGed)));
    // A non-empty answer means success. The status travels as text, and floor drops the time of
    // day from the date: 45000.75 becomes 45000.
    succes = !PIC->EnvoyerStatutFacture(DocPic, std::to_string(NouveauStatut), std::floor(Now()), static_cast<int32_t>(DaaIdGed), "")
                  .empty();
    MsgErreur = PIC->MessageErreur() + PIC->MessageErreurComplet();
  } else {
    // This route identifies the invoice by its entry code and does not use DaaIdGed. A null result
    // counts as a failure without a message.
    const std::unique_ptr<KELIPraxovaResultatEnvoiStatutFacture> r =
        WSPic->EnvoyerStatutFacture(DocPic, EcrCode, NouveauStatut, "");
    if (r) {
      succes = r->Succes;
      MsgErreur = r->MessageResultat;
    }
  }
  if (!succes && !MsgErreur.empty()) KELLog::Signaler("TClientPic.EnvoyerStatut : " + MsgErreur);
  return succes;
}

// ---- Status manager ---------------------------------------------------------------------------------------------

TMajStatutPa::TMajStatutPa(TIVarkoQuib* IVarko) : IVarkoQuib(IVarko) {
  // The link passed in is borrowed and may be null; RecupererIVarkoQuib then makes one on first
  // need.
  KELLog::Ecrire("TMajStatutPa.Create", "Initialisation du gestionnaire de statut PA");
}

TMajStatutPa::~TMajStatutPa() {
  KELLog::Ecrire("TMajStatutPa.Destroy", "Libération du gestionnaire de statut PA");
}

void TMajStatutPa::SetInfoiVarkoRecord(const TypeInfoDociVarko& Value) {
  FInfoiVarkoRecord = Value;
  // From now on RecupererInfosDocument reads this record instead of asking iVarko, except under
  // client access, where the basket is still queried.
  EstUnRecord = true;
}

TClientPic& TMajStatutPa::ClientPicUtilise() {
  if (!ClientPic) ClientPic = std::make_unique<TClientPic>();
  return *ClientPic;
}

TKELPaniere& TMajStatutPa::Paniere() {
  // Made on first use, with the access mode read at that moment; a basket given through
  // DefinirPaniere beforehand is used instead.
  if (!KELPaniere) KELPaniere = std::make_unique<TKELPaniere>(msKELFact, AccesEntreprisePA() ? apAPI : apCOM);
  return *KELPaniere;
}

void TMajStatutPa::DefinirPaniere(std::unique_ptr<TKELPaniere> Paniere) { KELPaniere = std::move(Paniere); }

// Returns the borrowed link if there is one, else creates one that IVarkoQuibPropre owns and
// IVarkoQuib merely points to. A link that exists but did not connect is logged and still
// returned; only a null one throws.
TIVarkoQuib& TMajStatutPa::RecupererIVarkoQuib() {
  if (IVarkoQuib) return *IVarkoQuib;
  KELLog::Ecrire("TMajStatutPa.RecupererIVarkoQuib", "Instanciation automatique de TIVarkoQuib");
  bool connecte = false;
  IVarkoQuibPropre = CreerLienIVarkoDossier(connecte);
  InitIVarko = true;
  if (!connecte) KELLog::Signaler("TMajStatutPa : Impossible de se connecter à iVarko !");
  if (!IVarkoQuibPropre) throw EKELException("TMajStatutPa", "La liaison avec iVarko n'est pas disponible !");
  IVarkoQuib = IVarkoQuibPropre.get();
  return *IVarkoQuib;
}

// Takes the document from the basket under client access, else from the record set beforehand,
// else from iVarko. A standard exception is logged and reported, not passed on: the caller gets
// Existe false, just as for a document foreign to the platform.
TInfoDocPA TMajStatutPa::RecupererInfosDocument(int64_t DocIDPaniere) {
  TInfoDocPA info;
  KELLog::Ecrire("TMajStatutPa.RecupererInfosDocument",
                 Format("Recherche document ID: %lld", static_cast<long long>(DocIDPaniere)));
  try {
    if (AccesEntreprisePA()) {
      if (DocIDPaniere < INT32_MIN || DocIDPaniere > INT32_MAX)
        throw ERangeError(Format("L'identifiant de document %lld dépasse les entiers 32 bits",
                                 static_cast<long long>(DocIDPaniere)));
      const TKELInfoDocLGOiVarko d = Paniere().RecupererInfoDocument(static_cast<int32_t>(DocIDPaniere));
      info.IdPic = d.PicId;
      info.DocId = d.DocId;
      info.DateDispo = d.DateMiseADispo;
      info.StatutPic = d.StatutPic;
    } else if (EstUnRecord) {
      info.IdPic = FInfoiVarkoRecord.PicId;
      // An identifier that is not a number becomes 0 rather than an error.
      if (!TryStrToInt64(FInfoiVarkoRecord.ID, info.DocId)) info.DocId = 0;
      info.DateDispo = FInfoiVarkoRecord.DateMiseADisposition;
      info.StatutPic = FInfoiVarkoRecord.StatutErreurPIC;
    } else {
      if (!FInfoiVarko) FInfoiVarko = RecupererIVarkoQuib().RecupererInfoDocument(DocIDPaniere);
      if (!FInfoiVarko) throw EKELException("TMajStatutPa.RecupererInfosDocument", "Document absent du panier");
      info.IdPic = FInfoiVarko->picId;
      if (!TryStrToInt64(FInfoiVarko->id, info.DocId)) info.DocId = 0;
      info.DateDispo = FInfoiVarko->dateMiseADisposition;
      info.StatutPic = FInfoiVarko->statutErreurPIC;
    }
    // The platform's identifier decides: without it the document did not come from there, and
    // TraiterStatutFacture returns false at once.
    info.Existe = !info.IdPic.empty();
    KELLog::Ecrire("TMajStatutPa.RecupererInfosDocument",
                   info.Existe ? "Document PA identifié. PicId: " + info.IdPic : "Document non issu de la plateforme PA.");
  } catch (const std::exception& e) {
    KELLog::Signaler(std::string("TMajStatutPa.RecupererInfosDocument : Erreur lors de la récupération des infos "
                                 "document : ") + e.what());
    TErreurInattendue::EnvoyerErreur(e);
    info.Existe = false;
  }
  return info;
}

// The status row is written first and the document leaves the basket only afterwards, so a failed
// write leaves it there, marked 999. True means the row was written, even when the removal then
// failed and the document was marked 990.
bool TMajStatutPa::TraiterStatutFacture(const TInfoDocPA& Info, int64_t DaaIdGed, int32_t EcrCode) {
  KELLog::Ecrire("TMajStatutPa.TraiterStatutFacture", "Début du traitement");
  if (!Info.Existe) return false;
  try {
    const std::string pic = LitteralPA(Info.IdPic);
    const bool existe = KELBdd::CompterNbEnregRequete(
                            BasePA, "SELECT SP_STATUT, SP_DAA_ID FROM STATUT_PA WHERE SP_DOC_PIC = " + pic) > 0;
    std::string sql;
    if (!existe) {
      int a = 0, m = 0, j = 0;
      // The date is passed as three numbers, which keeps it free of any regional day and month
      // order: 5 March 2024 gives DATESERIAL(2024, 3, 5).
      DecodeDate(Info.DateDispo, a, m, j);
      sql = Format("INSERT INTO STATUT_PA (SP_DOC_PIC, SP_DAA_ID, SP_STATUT, SP_DATE%s) VALUES (%s, %lld, %d, "
                   "DATESERIAL(%d, %d, %d)%s)",
                   EcrCode != 0 ? ", ECR_CODE" : "", pic, static_cast<long long>(DaaIdGed), Info.StatutPic, a, m, j,
                   EcrCode != 0 ? ", " + std::to_string(EcrCode) : std::string());
    } else {
      // SP_DATE keeps its first value, and an EcrCode of 0 leaves ECR_CODE out, so an entry
      // already linked is not erased.
      sql = Format("UPDATE STATUT_PA SET SP_DAA_ID = %lld, SP_STATUT = %d%s WHERE SP_DOC_PIC = %s",
                   static_cast<long long>(DaaIdGed), Info.StatutPic,
                   EcrCode != 0 ? ", ECR_CODE = " + std::to_string(EcrCode) : std::string(), pic);
    }
    KELBdd::ExecuterSQL(BasePA, sql);
  } catch (const std::exception& e) {
    KELLog::Signaler(std::string("TMajStatutPa.TraiterStatutFacture : ") + e.what());
    // The marking has its own try, so that its failure neither escapes nor hides the first error,
    // which is still reported below.
    try {
      Paniere().MiseAJourStatutErreurKEL_PA(Info.IdPic, 999, Info.DocId);
    } catch (const std::exception& e2) {
      TErreurInattendue::EnvoyerErreur(e2);
    }
    TErreurInattendue::EnvoyerErreur(e);
    return false;
  }
  // Without a stored document the basket keeps its copy.
  if (DaaIdGed != 0) {
    try {
      Paniere().SupprimerDocumentPanierePDP(Info.IdPic, Info.DocId);
    } catch (const std::exception& e) {
      try {
        Paniere().MiseAJourStatutErreurKEL_PA(Info.IdPic, 990, Info.DocId);
      } catch (const std::exception& e2) {
        TErreurInattendue::EnvoyerErreur(e2);
      }
      TErreurInattendue::EnvoyerErreur(e);
    }
  }
  return true;
}

void TMajStatutPa::ModifierCreerLigne(int64_t DaaIdGed, int32_t EcrCode, const std::string& PicId, TDateTime PicDate,
                                      int32_t PicStatut, bool EstHisto) {
  ModifierCreerLigneStatutPA(DaaIdGed, EcrCode, PicId, PicDate, PicStatut, EstHisto);
}

void TMajStatutPa::NotifierPaiementFactureMultiple(const TStringList* ListeSQLWhere, std::string& MsgErreur) {
  MsgErreur.clear();
  if (!ListeSQLWhere || ListeSQLWhere->empty()) return;
  for (const std::string& condition : *ListeSQLWhere) {
    // Each condition is inserted as it stands and followed by AND, which binds tighter than OR: a
    // condition with an OR at its top level needs its own parentheses. It may name columns of both
    // joined tables. DISTINCT merges the entry lines that share the same piece and invoice.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BasePA,
        "SELECT DISTINCT STATUT_PA.SP_DOC_PIC, STATUT_PA.ECR_CODE, STATUT_PA.SP_DAA_ID, LIGNE_ECRITURE.LE_PIECE, "
        "LIGNE_ECRITURE.LE_FACTURE FROM STATUT_PA INNER JOIN LIGNE_ECRITURE ON STATUT_PA.ECR_CODE = "
        "LIGNE_ECRITURE.ECR_CODE WHERE " + condition + " AND (STATUT_PA.ECR_CODE IS NOT NULL)");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string pic = q->FieldByName("SP_DOC_PIC").AsString();
      const int32_t ecr = q->FieldByName("ECR_CODE").AsInteger();
      const int64_t daa = q->FieldByName("SP_DAA_ID").IsNull() ? 0 : q->FieldByName("SP_DAA_ID").AsInteger();
      std::string message;
      if (ClientPicUtilise().EnvoyerStatut(pic, daa, ecr, 211, message)) {
        // Written only once the platform has accepted the status, so a refused invoice keeps its
        // former one here.
        KELBdd::ExecuterSQL(BasePA, Format("UPDATE STATUT_PA SET SP_STATUT = 211 WHERE ECR_CODE = %d", ecr));
      } else if (!message.empty()) {
        std::string facture = q->FieldByName("LE_FACTURE").AsString();
        if (facture.empty()) facture = q->FieldByName("LE_PIECE").AsString();
        // Each message starts with a line break and later ones get a second, which puts a blank
        // line between two failures. One refusal does not stop the invoices after it.
        MsgErreur += std::string(MsgErreur.empty() ? "" : "\r\n") + "\r\n" +
                     Format("Impossible de mettre à jour le statut de la facture %s : %s", facture, message);
      }
    }
  }
}

void TMajStatutPa::NotifierPaiementUnique(int32_t EcrCode, std::string& MsgErreur) {
  MsgErreur.clear();
  // 0 stands for no entry: nothing is sent and the message stays empty.
  if (EcrCode == 0) return;
  const TStringList conditions{Format("STATUT_PA.ECR_CODE = %d", EcrCode)};
  NotifierPaiementFactureMultiple(&conditions, MsgErreur);
}

}  // namespace kel
