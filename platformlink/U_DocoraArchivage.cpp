// Filing documents into the document store through the client component's link, or through the web
// platform in web-client access mode (see U_Docora.h).
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

namespace fsa = std::filesystem;

// Turns document paths or "path;name;signature;criteria" entries into calls on a link object that
// stores them under a tree node and gives back an identifier as text. The link-based filing
// methods follow one order: empty FActions, queue the client and closing actions, execute them,
// connect, set the dossier code, then add the documents. An exercise code is looked up in the
// store beforehand and created there when none is found. ArbogedID and ArbogedCH keep the node of
// the latest filing, which ApprendrePlanClassement reads afterwards, so it has to run after the
// filing it learns from.
std::string DateArchivage(TDateTime Date) { return FormatDateTime("yyyymmdd", Date); }

// A trace line and, when given, an error line of the same text.
void SignalerLiaisonGED(const std::string& Texte, TListeErreurs* Erreurs) {
  KELLog::Ecrire("TDocora", "LIAISON GED : " + Texte);
  if (Erreurs) Erreurs->Ajouter("LIAISON GED : " + Texte);
}

// Payroll is tested first, so a session with both applications active gives "PAIE"; with neither
// the origin is empty.
std::string OrigineArchivage() {
  const TAppli& a = AppliEnCours();
  if (a.count(aPaie)) return "PAIE";
  if (a.count(aCompta)) return "COMPTA";
  return {};
}

// The fields of a document entry: path, name, signature marker and, as the rest, the criteria.
struct TEntreeArchivage {
  std::string Chemin, Nom, Signature, Criteres;
};
// Cuts at the first three ";" and leaves later ones in the criteria: "C:\t\x.pdf;Bail;1;A=1;B=2"
// gives Chemin "C:\t\x.pdf", Nom "Bail", Signature "1" and Criteres "A=1;B=2".
TEntreeArchivage DecouperEntreeArchivage(const std::string& Entree) {
  TEntreeArchivage r;
  std::string reste = Entree;
  // The order of these pointers is the order of the fields in the entry, so changing it changes
  // the format that callers must supply.
  std::string* champs[] = {&r.Chemin, &r.Nom, &r.Signature};
  for (std::string* champ : champs) {
    const size_t pv = reste.find(';');
    *champ = reste.substr(0, pv);
    // Once no ";" is left the remainder becomes empty, so an entry that is just a path yields an
    // empty name, signature and criteria.
    reste = pv == std::string::npos ? std::string() : reste.substr(pv + 1);
  }
  r.Criteres = reste;
  return r;
}

// Cuts at the last dot alone: "bilan.2023.pdf" becomes "bilan.2023", and a name without a dot
// comes back unchanged.
std::string SansExtensionArchivage(const std::string& Nom) {
  const size_t point = Nom.rfind('.');
  return point == std::string::npos ? Nom : Nom.substr(0, point);
}

}  // namespace

// Tries the document's date first, then the end date of a period, and creates the exercise when
// both lookups give nothing. An empty result means no exercise was asked for or none could be
// obtained; the caller files the document with an empty code then.
std::string TDocora::CodeExerciceArchivage(TRecupKELGed& Lien, TExerciceGED ExerciceGED, TDateTime DateGed,
                                           TListeErreurs& Erreurs) {
  if (ExerciceGED == tegNonAffecte) return {};
  std::string code;
  if (DateGed > 0) code = Lien.RecupererAnneeExercice(DateArchivage(DateGed));
  if (!code.empty()) return code;
  TPeriode p = PeriodeExerciceGED(ExerciceGED);
  // A date outside the requested exercise overrides that exercise: the period becomes the one that
  // contains the date, so the document is not attached to a year it does not belong to.
  if (DateGed > 0 && (DateGed < p.Deb || DateGed > p.Fin)) {
    const TExerciceGED e = ExerciceDeLaDate(DateGed);
    if (e != tegNonAffecte) {
      p = PeriodeExerciceGED(e);
    } else {
      int a = 0, m = 0, j = 0;
      DecodeDate(DateGed, a, m, j);
      // No known exercise covers the date, so its calendar year stands in: 15/03/2021 gives
      // 01/01/2021 to 31/12/2021.
      p = {EncodeDate(a, 1, 1), EncodeDate(a, 12, 31)};
    }
  }
  // The lookup on the end date comes before the creation, so an exercise already present in the
  // store is reused instead of being created a second time.
  if (p.Fin > 0) code = Lien.RecupererAnneeExercice(DateArchivage(p.Fin));
  if (code.empty() && p.Deb > 0 && p.Fin > 0) {
    // The end date is passed before the start date. Both are strings of the same form, so a swap
    // would compile without a warning.
    code = Lien.CreerExercice(DateArchivage(p.Fin), DateArchivage(p.Deb));
    if (code.empty()) SignalerLiaisonGED(Lien.MessageErreurComplet(), &Erreurs);
  }
  return code;
}

// Variant without a document date: it looks up the period's end, then creates the exercise. It
// reports nothing itself, so callers test for an empty code and read the link's message.
std::string TDocora::CodeExerciceFinPeriode(TRecupKELGed& Lien, TExerciceGED ExerciceGED) {
  if (ExerciceGED == tegNonAffecte) return {};
  const TPeriode p = PeriodeExerciceGED(ExerciceGED);
  std::string code;
  if (p.Fin > 0) code = Lien.RecupererAnneeExercice(DateArchivage(p.Fin));
  if (code.empty() && p.Deb > 0 && p.Fin > 0) code = Lien.CreerExercice(DateArchivage(p.Fin), DateArchivage(p.Deb));
  return code;
}

// Passes an empty tree path and Auto = false, which leads to AjouterDocumentManuel unless
// DocCrypte is set.
int32_t TDocora::ArchiverDocumentsManu(int32_t _ArbogedID, const std::vector<std::string>& Documents,
                                       TExerciceGED ExerciceGED, TDateTime DateGed, bool AfficherMessage,
                                       bool DansAutreDossier) {
  return ArchiverDocuments(_ArbogedID, "", Documents, ExerciceGED, DateGed, AfficherMessage, DansAutreDossier, false);
}

// Passes DansAutreDossier = false, as the automatic add calls take no such argument.
int32_t TDocora::ArchiverDocumentsAuto(int32_t _ArbogedID, const std::string& _ArbogedCH,
                                       const std::vector<std::string>& Documents, TExerciceGED ExerciceGED,
                                       TDateTime DateGed, bool AfficherMessage) {
  return ArchiverDocuments(_ArbogedID, _ArbogedCH, Documents, ExerciceGED, DateGed, AfficherMessage, false, true);
}

// Through the link, the result is an identifier only when the list holds exactly one document and
// it was stored; several documents or a failure give -1. The node and path are left in ArbogedID
// and ArbogedCH.
int32_t TDocora::ArchiverDocuments(int32_t _ArbogedID, const std::string& _ArbogedCH,
                                   const std::vector<std::string>& Documents, TExerciceGED ExerciceGED,
                                   TDateTime DateGed, bool AfficherMessage, bool DansAutreDossier, bool Auto) {
  int32_t resultat = -1;
  // "0" is the link's answer for a failed add, so starting from it makes "nothing filed" read as a
  // failure further down.
  std::string derniere = "0";
  FActions.Vider();
  // Web mode leaves before a link is created or an action queued; the entries and the node are
  // what it receives.
  if (DataModuleBDDCommun().ModeAccesClient()) return ArchiverDocumentsWeb(Documents, _ArbogedID);

  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  TListeErreurs erreurs;
  TStringList infos;
  // Queued and executed ahead of the connection, so the client record goes out before documents
  // are added under its code. AjouterActionClient throws EAbort when the choice of firm is
  // cancelled, and then nothing is filed.
  AjouterActionClient(true, false);
  FActions.Ajouter(aFermer);
  Executer(false);

  int32_t noeud = _ArbogedID;
  // The order of these tests matters: a null link stops the chain, and the dossier code is set on
  // a connected link.
  if (lien && lien->Connecter() && lien->DefinirCodeDossier(IdentifiantDossier())) {
    for (const std::string& document : Documents) {
      const TEntreeArchivage entree = DecouperEntreeArchivage(document);
      const std::string nomFichier = dal::ExtraireNomFichier(entree.Chemin);
      std::string nom;
      // A file named exactly "GED.PDF" keeps the given name whole, dots included; for other files
      // the given name loses its extension. With no given name, the file's own name is used
      // without its extension.
      if (!entree.Nom.empty())
        nom = nomFichier == "GED.PDF" ? entree.Nom : SansExtensionArchivage(entree.Nom);
      else
        nom = SansExtensionArchivage(nomFichier);
      const int32_t signature = entree.Signature == "1" ? 2 : 0;
      if (!KELFichier::Existe(entree.Chemin)) continue;
      // A negative node means none was chosen, and 0 is sent in its place.
      if (noeud < 0) noeud = 0;
      const std::string exercice = CodeExerciceArchivage(*lien, ExerciceGED, DateGed, erreurs);
      const std::string origine = OrigineArchivage();
      const std::string idNoeud = std::to_string(noeud);
      // DocCrypte is tested before Auto, so an encrypted filing takes the same call whether it was
      // started by hand or automatically.
      if (DocCrypte)
        derniere = lien->AjouterDocumentCrypteAuto(entree.Chemin, idNoeud, nom, origine, exercice, entree.Criteres,
                                                   signature, Now(), true);
      else if (Auto)
        derniere = lien->AjouterDocumentAuto(entree.Chemin, idNoeud, nom, origine, exercice, entree.Criteres, signature,
                                             Now(), true);
      else
        derniere = lien->AjouterDocumentManuel(entree.Chemin, idNoeud, nom, origine, exercice, entree.Criteres,
                                               signature, Now(), DansAutreDossier, true);
      if (derniere == "0" || derniere.empty()) {
        const std::string court = lien->MessageErreur();
        // The complete message may be empty while the short one is not, hence the fallback. The
        // error list gets its line even if both are empty, so a refusal still shows up in the
        // final window.
        const std::string complet = lien->MessageErreurComplet().empty() ? court : lien->MessageErreurComplet();
        if (!court.empty()) KELLog::Ecrire("TDocora", "LIAISON GED : " + complet);
        erreurs.Ajouter("LIAISON GED : " + complet);
      } else if (AfficherMessage) {
        infos.push_back(Format("Le document \"%s\" a été archivé dans \"%s\".", nom,
                               lien->RecupererLibelleAvecArboId(lien->DernierArboGedId())));
      }
    }
    // These are the values for several documents: the node and path that were asked for. The
    // single-document case below replaces them.
    ArbogedCH = PrefixerRacineChemin(_ArbogedCH);
    ArbogedID = noeud < 0 ? 0 : noeud;
    if (Documents.size() == 1) {
      int32_t id = -1;
      if (derniere != "0" && !derniere.empty() && TryStrToInt(derniere, id)) {
        // For a single document the node is read back from the link, which knows where the
        // document really went, and the path is derived from that node.
        ArbogedID = lien->DernierArboGedId();
        ArbogedCH = lien->RecupererLibelleAvecArboId(ArbogedID);
        resultat = id;
      } else {
        ArbogedCH.clear();
        ArbogedID = -1;
        resultat = -1;
      }
    }
  } else {
    SignalerLiaisonGED(lien ? lien->MessageErreur() : std::string(), &erreurs);
  }

  // The answers to the actions executed earlier are gathered here, so that their errors appear in
  // the same window as the filing errors. Error numbers accepted by ErreurIgnoree and errors
  // without a message are left out.
  for (const std::string& f : ListerReponses()) {
    const std::string texte = LireReponseGED(f);
    const std::string retour = LireBaliseXML("RETOUR", texte);
    const std::string message = LireBaliseXML("MESSAGE", texte);
    if (retour == "ERREUR" && !ErreurIgnoree(LireBaliseXML("NUM_ERR", texte)) && !message.empty())
      erreurs.Ajouter(retour + ": " + message);
  }

  // A filing by hand that stored nothing and raised no error stays silent. An automatic one passes
  // this test, but still shows nothing when both lists are empty.
  if (AfficherMessage && (Auto || derniere != "0" || !erreurs.EstVide())) {
    // One success alone gets a simple message box; an error, or two successes and more, needs the
    // list window, with errors first and a blank line between the two groups.
    if (!erreurs.EstVide() || infos.size() >= 2) {
      TListeErreurs fenetre;
      for (const std::string& l : erreurs.Lignes()) fenetre.Ajouter(l);
      if (!erreurs.EstVide() && !infos.empty()) fenetre.Ajouter("");
      for (const std::string& l : infos) fenetre.Ajouter(l);
      if (!fenetre.EstVide()) AfficherListeErreurs("Contrôles", fenetre);
    } else if (infos.size() == 1) {
      KelMessageDlg::Afficher(infos.front(), mtInformation, mbOKSeul);
    }
  }
  return resultat;
}

// Sends the entries one by one and returns the identifier of the last, or -1 if that last one
// failed, even when earlier ones went through.
int32_t TDocora::ArchiverDocumentsWeb(const std::vector<std::string>& Documents, int32_t Noeud) {
  int32_t resultat = -1;
  for (const std::string& document : Documents) {
    const TEntreeArchivage entree = DecouperEntreeArchivage(document);
    const std::string nomFichier = dal::ExtraireNomFichier(entree.Chemin);
    std::string envoi = entree.Chemin;
    std::string copie;
    // EnvoyerDocumentGED receives a path and a node but no name, so a different name has to be
    // carried by the file itself: "C:\t\x.pdf;Bail" is sent from a copy called "Bail.pdf".
    if (entree.Nom != nomFichier) {
      // Only the name's last component is kept, so that the copy stays in the temporary folder.
      copie = dal::Joindre(ParametrageCommun().RepTemporaire,
                           SansExtensionArchivage(dal::ExtraireNomFichier(entree.Nom)) + dal::ExtraireExtension(nomFichier));
      std::error_code ec;
      // A leftover copy of the same name is replaced, and the error_code form reports a failure
      // through ec instead of throwing.
      fsa::copy_file(entree.Chemin, copie, fsa::copy_options::overwrite_existing, ec);
      if (ec) {
        KelMessageDlg::Afficher(Format("Erreur lors de la copie temporaire du fichier \"%s\" vers \"%s\" : %s",
                                       entree.Chemin, copie, ec.message()),
                                mtError, mbOKSeul);
        // A failed copy ends the whole batch, whereas a failed send further down moves on to the
        // next document.
        return -1;
      }
      envoi = copie;
    }
    {
      // The inner block destroys the client before the temporary copy is removed.
      TWebServiceGED client(URLPlateformeWeb());
      int32_t id = -1;
      // Both conditions count: the call must succeed and its trimmed reply must be a whole number,
      // otherwise the reply is shown as the error text.
      if (client.EnvoyerDocumentGED(envoi, Noeud) && TryStrToInt(Trim(client.RetourValeur()), id)) {
        resultat = id;
      } else {
        resultat = -1;
        KelMessageDlg::Afficher("Impossible d'envoyer le document dans la GED : " + client.RetourValeur(), mtError,
                                mbOKSeul);
      }
    }
    if (!copie.empty()) {
      std::error_code ec;
      // ec is not read: a copy that cannot be deleted does not change the result of the send.
      fsa::remove(copie, ec);
    }
  }
  return resultat;
}

// Takes plain paths, not ";" entries, and returns one value per path in the same order: the
// identifier, -1 for a missing file or a refused document, or 0 throughout when the connection
// failed.
std::vector<int32_t> TDocora::ArchiverMultiDocuments(const std::vector<std::string>& Documents, int32_t _ArbogedID,
                                                     const std::string& _ArbogedCH, TExerciceGED ExerciceGED,
                                                     const std::string& Criteres, bool SupprimerPrefixe) {
  std::vector<int32_t> resultat(Documents.size(), 0);
  FActions.Vider();
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  AjouterActionClient(true, false);
  FActions.Ajouter(aFermer);
  Executer(false);
  if (!(lien && lien->Connecter() && lien->DefinirCodeDossier(IdentifiantDossier()))) {
    KELLog::Ecrire("TDocora",
                   "Erreur lors de la connexion à KELGed : " + (lien ? lien->MessageErreurComplet() : std::string()));
    return resultat;
  }
  std::string exercice;
  if (ExerciceGED != tegNonAffecte) {
    // The exercise is the same for the whole batch, so it is resolved once before the loop. A
    // failure is traced and the documents go out with an empty code.
    exercice = CodeExerciceFinPeriode(*lien, ExerciceGED);
    if (exercice.empty()) KELLog::Ecrire("TDocora", "LIAISON GED : " + lien->MessageErreurComplet());
  }
  for (size_t i = 0; i < Documents.size(); ++i) {
    const std::string& chemin = Documents[i];
    if (!KELFichier::Existe(chemin)) {
      resultat[i] = -1;
      KELLog::Ecrire("TDocora", Format("Le fichier %s n'existe pas", chemin));
      continue;
    }
    std::string nom = dal::ExtraireNomFichier(chemin);
    if (SupprimerPrefixe) {
      const size_t souligne = nom.find('_');
      // Cuts after the first underscore, so "12_bail_2023.pdf" is filed as "bail_2023.pdf"; the
      // extension stays, unlike in ArchiverDocuments.
      nom = souligne == std::string::npos ? std::string() : nom.substr(souligne + 1);
    }
    const std::string noeud = std::to_string(_ArbogedID);
    const std::string reponse =
        DocCrypte ? lien->AjouterDocumentCrypteAuto(chemin, noeud, nom, "", exercice, Criteres, 0, Now(), true)
                  : lien->AjouterDocumentAuto(chemin, noeud, nom, "", exercice, Criteres, 0, Now(), true);
    int32_t id = 0;
    // An empty answer, "0" and text that is not a number count alike as failures.
    if (!reponse.empty() && reponse != "0" && TryStrToInt(reponse, id)) {
      resultat[i] = id;
    } else {
      resultat[i] = -1;
      const std::string complet = lien->MessageErreurComplet();
      KELLog::Ecrire("TDocora", "Erreur lors du dépôt du document dans la GED" +
                                    (complet.empty() ? std::string() : " : " + complet));
    }
  }
  // Set from the arguments whatever the outcome of individual documents; after a failed connection
  // the early return leaves the earlier values in place.
  ArbogedCH = PrefixerRacineChemin(_ArbogedCH);
  ArbogedID = _ArbogedID;
  return resultat;
}

// Reads lines whose first field is a caller's key, the second the node, the fourth the name, and
// appends "identifier;key" to ListeResultat without clearing it. A line keyed "K7" gives "4521;K7"
// when stored and "-1;K7" when not.
void TDocora::ArchiverListeFichiersDansPlanClasAuto(TStringList& ListeResultat, const TStringList& ListeInfos,
                                                    TExerciceGED ExerciceGED, bool AfficherMessage) {
  FActions.Vider();
  std::unique_ptr<TRecupKELGed> lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  TListeErreurs erreurs;
  AjouterActionClient(true, false);
  FActions.Ajouter(aFermer);
  Executer(false);
  if (lien && lien->Connecter() && lien->DefinirCodeDossier(IdentifiantDossier())) {
    for (const std::string& ligne : ListeInfos) {
      const std::vector<std::string> champs = dal::Decouper(ligne, ";");
      // A line with too few fields gives empty strings here instead of an access past the end of
      // the vector.
      const auto champ = [&](size_t i) { return i < champs.size() ? champs[i] : std::string(); };
      // The path is the rest of the line after the fourth ";".
      std::string chemin;
      // The raw line is scanned because a path may itself contain ";": "K7;12;x;Bail;C:\a;b.pdf"
      // gives "C:\a;b.pdf", which champ(4) would cut short. With fewer than four separators the
      // path stays empty.
      size_t pos = 0;
      for (int n = 0; n < 4 && pos != std::string::npos; ++n) {
        pos = ligne.find(';', pos);
        if (pos != std::string::npos) ++pos;
      }
      if (pos != std::string::npos) chemin = ligne.substr(pos);
      int32_t noeud = -1;
      if (!TryStrToInt(champ(1), noeud)) noeud = -1;
      // A missing or unreadable node ends up as -1 above and is sent as 0.
      if (noeud == -1) noeud = 0;
      std::string exercice;
      if (ExerciceGED != tegNonAffecte) {
        exercice = CodeExerciceFinPeriode(*lien, ExerciceGED);
        if (exercice.empty()) SignalerLiaisonGED(lien->MessageErreurComplet(), &erreurs);
      }
      const std::string reponse =
          lien->AjouterDocumentAuto(chemin, std::to_string(noeud), champ(3), "", exercice, "", 0, Now(), true);
      // DaaID is a member and keeps the outcome of the last line after the loop. An unreadable
      // answer is first brought to 0, so that one test below covers it together with the "0"
      // answer.
      if (!TryStrToInt(reponse, DaaID)) DaaID = 0;
      if (DaaID == 0) {
        SignalerLiaisonGED(lien->MessageErreur(), &erreurs);
        DaaID = -1;
      }
      ListeResultat.push_back(Format("%d;%s", DaaID, champ(0)));
    }
  } else {
    SignalerLiaisonGED(lien ? lien->MessageErreur() : std::string(), &erreurs);
  }
  if (AfficherMessage && !erreurs.EstVide()) AfficherListeErreurs("Contrôles", erreurs);
}

// Records the node of the latest filing as the place for this plan code, provided the firm's
// setting allows it and the plan has no path yet.
void TDocora::ApprendrePlanClassement(const std::string& CodePlan) {
  if (CodePlan.empty()) return;
  if (!KELBdd::ExisteValeur("DB_C_COMMUN", "FONCTION", "FONC_CODE", CodePlan)) return;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  // The code is registered before the firm's setting is read, so the entry is added even when
  // automatic learning is off.
  commun.AjouterPlanClassement(CodePlan);
  TKELTable* cabinet = commun.TableCABINET();
  if (!cabinet || !cabinet->FieldByName("CAB_GED_APPRENT_AUTO").AsBoolean()) return;
  std::string chemin;
  int32_t id = -1;
  bool mode = false;
  LirePlanClassement(CodePlan, chemin, id, mode);
  // A path already recorded is kept; only a blank one is filled from ArbogedCH and ArbogedID.
  if (Trim(chemin).empty()) commun.ModifierPlanClassement(CodePlan, ArbogedCH, ArbogedID, true);
}

}  // namespace kel
