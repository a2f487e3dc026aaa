// The web publication of a dossier (see U_PublicationWeb.h).
#include "integration/sauvegarde/U_PublicationWeb.h"

#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/Fields.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/sauvegarde/U_RestaurerSQL.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "ui/TAttente.h"

namespace kel {

namespace pubweb {

// Publishes a dossier's accounting as a web copy and later refreshes that copy. PublierDossierWeb
// checks the connection and hands over to TMajDossierWeb, which confirms with the operator, brings
// the web work back, then calls PublierDossier in update mode inside a wait window. A first
// publication goes straight to PublierDossier, which may make a backup archive, drops any former
// copy, runs TRestaurerSQL and finally flags the DOSSIER row. The steps depend on this order: each
// one stops the run on failure, so the flag is written last.
std::string CritereDossier(const std::string& CodeCabinet, const std::string& CodeDossier) {
  const KELValSQL& jet = KELValSQLJet::Instance();
  return " WHERE CAB_CODE = " + jet.Texte(CodeCabinet) + " AND DOS_CODE = " + jet.Texte(CodeDossier);
}

}  // namespace pubweb

bool DossierPublieWeb() { return DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB; }

bool EstDossierPublieWeb(const std::string& CodeCabinet, const std::string& CodeDossier) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_PUBLI_WEB FROM DOSSIER" + pubweb::CritereDossier(CodeCabinet, CodeDossier));
  // Eof is tested first because a missing row has no field to read; it counts as not published.
  return !q->Eof() && q->FieldByName("DOS_PUBLI_WEB").AsBoolean();
}

bool PublierDossierWeb(TModePublicationWeb Mode, TDateTime DateValeur) {
  if (!DossierWebConnecte(true)) return false;
  TMajDossierWeb maj;
  maj.ModePubliIVolte = Mode;
  maj.DateValeurIVolte = DateValeur;
  return maj.Executer();
}

void SupprimerBaseWeb(const std::string& NomBase) {
  // The name reaches a DROP DATABASE on the server.
  if (!NomSchemaSQLValide(NomBase)) throw EGestion(Format("Nom de base de données \"%s\" incorrect !", NomBase));
  std::unique_ptr<TKELOutils> outils;
  try {
    outils = CreerDialogueQuibClient<TKELOutils>(true);
  } catch (const EGestion& e) {
    // The component is refused here (company-access mode).
    KELLog::Ecrire("SupprimerBaseWeb", e.what());
  }
  // When the tools exist, the function ends in this branch; the direct DROP below serves only when
  // there is no component, including when its creation was refused above.
  if (outils) {
    const TCompteSysteme compte = CompteSystemeSQL();
    if (outils->ConnectMaintenance(compte.Utilisateur, compte.MotDePasse, ParametrageCommun().SrvSQLIVolte))
      outils->SupprimerBase(NomBase);
    return;
  }
  // Without the component's tools the server drops it, on the connection the copy is then made on: a first
  // publication starts from no copy, else its CREATE DATABASE would fail on the one already there.
  std::unique_ptr<TKELDataBase> serveur = ConnexionServeurCopiesWeb();
  // IF EXISTS makes a first publication with no earlier copy pass quietly. The name is put between
  // back-quotes without escaping, which relies on the NomSchemaSQLValide check at the top.
  KELBdd::ExecuterSQL(*serveur, Format("DROP DATABASE IF EXISTS `%s`;", NomBase));
}

void PublierDossier(const std::string& CodeDossier, TAttente* Attente, int32_t NbHisto, bool MajWeb) {
  const std::string code = CodeDossier.empty() ? CodeDossierEnCours() : CodeDossier;
  // Attente may be null, for a caller without a wait window; the progress texts are then dropped.
  const auto texte = [Attente](const std::string& t) {
    if (Attente != nullptr) Attente->SetTexte(t);
  };
  std::string archive;
  // Only a first publication of a dossier held in files needs an archive. For an update, or a
  // dossier already on the server, archive stays empty and is passed to the copy that way.
  if (!MajWeb && !DossierExisteSurServeur(code)) {
    texte("Sauvegarde du dossier...");
    archive = ParametrageCommun().RepTemporaire + "/" + code + ".vrs";
    TSauve sauve;
    sauve.SVAuto = true;
    sauve.AppliASauvegarder = {aCompta};
    sauve.MillesimesASauvegarder = 0;
    // A dossier published without its backup would be copied from an older archive, or from none.
    bool faite = false;
    std::string raison;
    try {
      faite = sauve.SauveDossier(archive, false);
    } catch (const std::exception& e) {
      // The exception's text is kept so that both kinds of failure, a false result and a throw,
      // end in the same EGestion, with the cause added when there is one.
      raison = "\r\n" + MessageException(e);
    }
    if (!faite) throw EGestion("La sauvegarde du dossier a échoué : le dossier n'est pas publié !" + raison);
  }
  texte("Initialisation en cours...");
  // An update keeps the existing database. For a first publication the name is the lower-cased
  // code after "d_": dossier "AB12" gives "d_ab12".
  if (!MajWeb) SupprimerBaseWeb("d_" + LowerCase(code));
  TRestaurerSQL copie;
  copie.Attente = Attente;
  copie.ParHistoWeb = NbHisto;
  copie.PubliWeb = true;
  copie.MajWeb = MajWeb;
  copie.Fichier = archive;
  copie.EffacerFichier = true;
  copie.Executer();

  const std::string cabinet = CodeCabinetEnCours();
  TKELTable& dossiers = *DataModuleBDDCommun().TableDOSSIER();
  // The key follows the order firm, then dossier. The firm is the open one, so a code passed in
  // must belong to it.
  if (!dossiers.FindKey({Variant(cabinet), Variant(code)}))
    throw EGestion(Format("Dossier \"%s%s\" non trouvé !", cabinet, code));
  KELBdd::EditerEnreg(dossiers);
  dossiers.FieldByName("DOS_PUBLI_WEB").SetAsBoolean(true);
  KELBdd::ValiderOuAnnulerEnreg(dossiers);
  DataModuleBDDCommun().InitialiserDossier(code, false);
}

std::string TMajDossierWeb::Question(TModePublicationWeb Mode, TDateTime DateValeur) {
  std::string mots;
  switch (Mode) {
    case mpDateRevision: mots = "à la révision du " + DateToStr(DateValeur); break;
    case mpDerniereDeclaration: mots = "à la déclaration du " + DateToStr(DateValeur); break;
    case mpValidationEcr: mots = "à la validation du " + DateToStr(DateValeur); break;
    default: break;
  }
  return "Voulez-vous mettre à jour le dossier dans i-Praxova " + mots + " ?";
}

bool TMajDossierWeb::Executer() {
  // The mode is stored as text; an empty one is real time.
  int32_t mode = 0;
  // A text that is not a number, such as a blank, also counts as 0. The second assignment
  // guarantees that 0 whatever the failed conversion left in mode.
  if (!TryStrToInt(Trim(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_MODE_PUBLICATION_IVOLTE").AsString()),
                   mode))
    mode = 0;
  // A request for another mode than the dossier's own ends here before any question is shown. The
  // false returned is the same as for a refusal or a failure, so callers cannot tell them apart.
  if (mode != static_cast<int32_t>(ModePubliIVolte)) return false;
  if (KelMessageDlg::Afficher(Question(ModePubliIVolte, DateValeurIVolte), mtInformation, mbYesNo) != mrYes)
    return false;
  // The web work must be in the local base before the copy, since the copy is made from that base.
  if (!DataModuleBDDCompta().IntegrerDonneesIVolta(false)) {
    KelMessageDlg::Afficher("Il faut intégrer les données avant de mettre à jour le dossier dans i-Praxova !",
                            mtWarning, mbOKSeul);
    return false;
  }
  TAttente attente("AttenteMaj");
  attente.SetTexte("Mise à jour du dossier dans i-Praxova...");
  attente.SurTraitement = [this](TAttente* Sender) {
    // Both steps run inside the wait window's treatment, so a failure of either one ends the
    // update the same way. The empty code means the open dossier, and the final true skips the
    // backup and the drop.
    EcrireDateValeurIVolte(DateValeurIVolte);
    PublierDossier("", Sender, 0, true);
  };
  try {
    // EAbort alone is turned into false; another exception type goes on to the caller.
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window has shown the failure.
    return false;
  }
  KelMessageDlg::Afficher("La mise à jour du dossier dans i-Praxova a été correctement effectuée.", mtInformation,
                          mbOKSeul);
  return true;
}

}  // namespace kel
