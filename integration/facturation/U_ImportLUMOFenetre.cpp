// The window's runs: "&Ok" (a file on a network file system read from a local copy), the integration of the
// converted file, the preview filling, the approved platform's statuses and the automatic recovery of every
// pending export of the dossier. Message boxes go through KelMessageDlg, which the batch program's sink
// answers and writes into its report.
#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/engines/TLiteConnection.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "integration/interchange/U_ImportationCompta.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// The queries below are assembled as text, so each file value placed in one (invoice number, GUID)
// passes through here to become a quoted literal.
std::string TexteSQL(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The error code overload does not throw on a file system error: a missing file or a refused
// deletion is ignored. This lets the function run inside catch handlers and in a destructor.
void SupprimerSiExiste(const std::string& Fichier) {
  std::error_code e;
  fs::remove(Fichier, e);
}

// The file under the same name with another extension; an existing file of that name goes first.
void ChangerExtension(const std::string& Fichier, const std::string& Extension) {
  const fs::path source(Fichier);
  // Only the last extension changes: "ventes.TRS" with ".TRS_ERR" gives "ventes.TRS_ERR" in the
  // same folder.
  fs::path cible = source;
  cible.replace_extension(Extension);
  std::error_code e;
  // The result of this removal is not kept: the rename sets e again, so the log line speaks of the
  // rename alone.
  fs::remove(cible, e);
  fs::rename(source, cible, e);
  if (e) KELLog::Ecrire("TFormImportLUMO", Format("Renommage de %s impossible : %s", Fichier, e.message()));
}

// The settings values of the key, by name.
const TValeurRegistre* Valeur(const std::vector<TValeurRegistre>& Valeurs, const char* Nom) {
  // Names compare without regard to case and the first match wins. The pointer aims into the
  // caller's vector, so it is valid only while that vector lives unchanged.
  for (const TValeurRegistre& v : Valeurs)
    if (UpperCase(v.Nom) == UpperCase(Nom)) return &v;
  return nullptr;
}

}  // namespace

const char* const TReglagesLUMO::Cle = "Software\\VELTA-ROMIS\\Import\\LUMO";

TReglagesLUMO TReglagesLUMO::Lire() {
  TReglagesLUMO r;
  // Set before the key is read, so that the early return for an absent key already carries a
  // complete set of defaults.
  r.NomFicEmet = dal::SansSeparateurFinal(KELChemin::CheminBureau()) + "/";
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, Cle, valeurs)) return r;
  // A value stored as a number is accepted for a text setting: 12 is read as "12". A missing name
  // leaves the default already in Cible.
  const auto texte = [&](const char* Nom, std::string& Cible) {
    if (const TValeurRegistre* v = Valeur(valeurs, Nom)) Cible = v->Type == TValeurRegistre::Chaine ? v->Texte : std::to_string(v->Valeur);
  };
  // An integer is true when it is not zero; a text is true only for "1" or "true" in any case, so
  // "yes" reads as false.
  const auto booleen = [&](const char* Nom, bool& Cible) {
    if (const TValeurRegistre* v = Valeur(valeurs, Nom))
      Cible = v->Type == TValeurRegistre::Entier ? v->Valeur != 0 : (v->Texte == "1" || UpperCase(v->Texte) == "TRUE");
  };
  texte("NomFicEmet", r.NomFicEmet);
  booleen("Efface", r.Efface);
  texte("LibDef", r.LibDef);
  texte("CodePrel", r.CodePrel);
  texte("CodeLCR", r.CodeLCR);
  booleen("RupAutoParTiers", r.RupAutoParTiers);
  return r;
}

void TReglagesLUMO::Ecrire() const {
  const auto texte = [](const char* Nom, const std::string& V) {
    return TValeurRegistre{Nom, TValeurRegistre::Chaine, V, 0, {}, false};
  };
  // Stored as the integer 1 or 0, the form that Lire tests first.
  const auto booleen = [](const char* Nom, bool V) {
    return TValeurRegistre{Nom, TValeurRegistre::Entier, std::string(), V ? 1 : 0, {}, false};
  };
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, Cle,
                                {texte("NomFicEmet", NomFicEmet), booleen("Efface", Efface), texte("LibDef", LibDef),
                                 texte("CodePrel", CodePrel), texte("CodeLCR", CodeLCR),
                                 booleen("RupAutoParTiers", RupAutoParTiers)});
}

TImportLUMO::TImportLUMO() {
  const TReglagesLUMO r = TReglagesLUMO::Lire();
  EditFicEmet = r.NomFicEmet;
  CheckBoxEffacer = r.Efface;
  EditLibDef = r.LibDef;
  EditCodePrel = r.CodePrel;
  EditCodeLcr = r.CodeLCR;
  CheckBoxRuptAutoEcrCptTier = r.RupAutoParTiers;
  TiersMAJ = false;
  ErreursBloq = false;
  CodeDuTiers = 0;
  MajAdrMailRelance = false;
}

// The settings are gathered and written inside the try because an exception leaving a destructor
// would end the program.
TImportLUMO::~TImportLUMO() {
  try {
    TReglagesLUMO r;
    r.NomFicEmet = EditFicEmet;
    r.Efface = CheckBoxEffacer;
    r.LibDef = EditLibDef;
    r.CodePrel = EditCodePrel;
    r.CodeLCR = EditCodeLcr;
    r.RupAutoParTiers = CheckBoxRuptAutoEcrCptTier;
    r.Ecrire();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFormImportLUMO", MessageException(e));
  }
}

TStringList TImportLUMO::TexteProcedure() {
  return {"Procédure d'export et d'import des factures QUIB-Client / QuibFact :",
          "",
          "1. Dans le logiciel de facturation, lancer le transfert en comptabilité des factures de la période :",
          "   il produit un fichier d'extension \".TRS\".",
          "2. Dans cette fenêtre, choisir ce fichier avec le bouton \"...\".",
          "3. Choisir le mode d'intégration : \"Ecritures + Tiers\" ou \"Tiers uniquement\".",
          "4. Vérifier les codes de règlement du prélèvement et de la LCR, et le libellé par défaut.",
          "5. Cocher \"Visualisation des écritures à intégrer\" pour contrôler les écritures avant leur intégration.",
          "6. Cliquer sur \"Ok\" : les clients, fournisseurs, banques et sections sont mis à jour, puis les écritures",
          "   sont intégrées. Un fichier erroné n'est pas intégré : il est renommé en \".TRS_ERR\"."};
}

// It deletes the path typed in the window, not CheminFichierImport, which may be the local copy.
// FichierEfface stays false when the box is unchecked; RecupLUMOAuto reads it to decide whether
// the source files may go too.
void TImportLUMO::SupprimerFichierEmis() {
  if (!CheckBoxEffacer) return;
  SupprimerSiExiste(EditFicEmet);
  FichierEfface = true;
}

// The result is mrNone when the file is missing, the preview is empty or no IN file was produced.
// It is mrOk after a refusal, a declined preview or a run without entries to import, and mrYes
// once the importer has run, even if it refused the file; ImportRefuse tells those two cases
// apart.
int TImportLUMO::ButtonOkClick() {
  // The steps after each call read what Travail left behind (Apercu, ErreursBloq, ResultatModal),
  // so a SousAttente handler must return only when the work has ended.
  const auto attente = [this](const std::string& Titre, const std::function<void()>& Travail) {
    if (SousAttente)
      SousAttente(Titre, Travail);
    else
      Travail();
  };
  ResultatModal = mrNone;
  // The outcome of an earlier run of the window must not decide this one's (a declined preview runs no
  // integration, which would otherwise leave a former refusal in force and move this file).
  ErreursBloq = false;
  ImportRefuse = false;
  FichierEfface = false;
  if (!KELFichier::Existe(EditFicEmet)) {
    KelMessageDlg::Afficher("Le fichier spécifié n'existe pas !", mtInformation, mbOKSeul);
    return ResultatModal;
  }
  CheminFichierImport = KELFichier::TrouverSansCasse(EditFicEmet);
  EffacerfichierTmp = false;
  // A file on a network file system is read from a local copy, so a slow or dropped link cannot cut the
  // conversion in the middle of the file.
  if (CheminFichierImport.rfind("\\\\", 0) == 0 || CheminFichierImport.rfind("//", 0) == 0 ||
      TLiteConnection::SurSystemeFichiersReseau(CheminFichierImport)) {
    const std::string copie = dal::Joindre(KELChemin::GetCheminTempUtilisateur(), dal::ExtraireNomFichier(CheminFichierImport));
    std::error_code e;
    fs::copy_file(CheminFichierImport, copie, fs::copy_options::overwrite_existing, e);
    // When the copy fails, the run goes on with the network path itself. EffacerfichierTmp then
    // stays false, which keeps the cleanup at the end from deleting the user's own file.
    if (!e) {
      CheminFichierImport = copie;
      EffacerfichierTmp = true;
    }
  }
  try {
    if (CheckBoxVisuEcr) {
      attente("Patientez", [this] { AttenteCreationVisuSurTraitement(); });
      if (!Apercu.empty()) {
        // Without a preview handler the answer is Cancel, so entries that nobody could look at are
        // not integrated.
        const int resultat = AfficherApercu ? AfficherApercu(*this) : static_cast<int>(mrCancel);
        if (resultat == mrOk) {
          attente("Lecture du fichier d'entrée...", [this] { AttenteCreationInSurTraitement(); });
        } else {
          ResultatModal = mrOk;
        }
      } else {
        // ResultatModal is still mrNone here, so the window stays open for another choice.
        KelMessageDlg::Afficher("Il n'y a aucune écriture à visualiser", mtWarning, mbOKSeul);
      }
    } else {
      attente("Lecture du fichier d'entrée...", [this] { AttenteCreationInSurTraitement(); });
    }
    // The rename targets the file the user chose, not the local copy, and waits until the
    // conversion has closed its files. The existence test covers a file that went away in the
    // meantime.
    if (ErreursBloq && KELFichier::Existe(EditFicEmet)) ChangerExtension(KELFichier::TrouverSansCasse(EditFicEmet), ".TRS_ERR");
  } catch (...) {
    // The local copy goes on failure as well as on success, and the exception then continues to
    // the caller.
    if (EffacerfichierTmp) SupprimerSiExiste(CheminFichierImport);
    throw;
  }
  if (EffacerfichierTmp) SupprimerSiExiste(CheminFichierImport);
  return ResultatModal;
}

// The stages run in a fixed order: conversion, blocking errors, customers only, other errors, file
// without entries, import. Each stage returns once it has settled the run, so the later ones may
// rely on the earlier tests. Renaming a refused export is left to the caller, which reads
// ErreursBloq.
void TImportLUMO::AttenteCreationInSurTraitement() {
  ErreursBloq = false;
  ImportRefuse = false;
  FichierEfface = false;
  ListeErreurs.Vider();
  // These two flags describe single lines of the export, so unlike the rest of the conversion
  // state they must not carry over from the previous run or from the preview.
  EcheanceDansLigne = false;
  UneLigneTypeE = false;
  ListeErreurBloquante.clear();

  const std::string rep = ParametrageCommun().RepTemporaire.empty() ? KELChemin::GetCheminTempUtilisateur()
                                                                    : ParametrageCommun().RepTemporaire;
  FichierIN = dal::Joindre(dal::SansSeparateurFinal(rep), NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + "in");
  {
    TEcrivainIN fichier(FichierIN, false);
    try {
      CreationFichierIN(fichier);
    } catch (...) {
      // A second failure while closing is dropped so that the exception of the conversion is the
      // one the caller receives.
      try {
        fichier.Fermer();
      } catch (...) {
      }
      throw;
    }
    // The writer must be closed before the steps below delete the IN file, test for it or hand it
    // to the importer.
    fichier.Fermer();
  }

  // Tested before the mode, so a file with a blocking error is refused for "Tiers uniquement" too.
  // The list shown is rebuilt from the blocking errors alone.
  if (!ListeErreurBloquante.empty()) {
    ErreursBloq = true;
    SupprimerSiExiste(FichierIN);
    KelMessageDlg::Afficher("Attention le fichier est erroné, il ne sera pas importé.", mtError, mbOKSeul);
    ListeErreurs.Vider();
    for (const std::string& l : ListeErreurBloquante) ListeErreurs.Ajouter(l);
    if (AfficherErreurs) AfficherErreurs();
    ResultatModal = mrOk;
    return;
  }
  // The updates of customers and suppliers were made during the conversion, so the IN file has no
  // further use. This comes before the test of ListeErreurs, whose content is therefore not
  // displayed in this mode.
  if (RadioGroupModeInt == 1) {
    SupprimerSiExiste(FichierIN);
    SupprimerFichierEmis();
    ResultatModal = mrOk;
    return;
  }
  if (!ListeErreurs.EstVide()) {
    // Entries dated before the exercise: nothing is imported and the file is kept for a later run.
    if (AfficherErreurs) AfficherErreurs();
    ResultatModal = mrOk;
    return;
  }
  if (!KELFichier::Existe(FichierIN)) {
    KelMessageDlg::Afficher("Le fichier d'interface n'a pas été créé correctement !", mtInformation, mbOKSeul);
    return;
  }
  if (!EcritureDansFichier) {
    // Only customers and suppliers: they are updated, which was the file's whole job.
    SupprimerFichierEmis();
    ResultatModal = mrOk;
    return;
  }
  // The interchange file is this run's work copy: once imported (emptied by the import) it goes, in every
  // way out, so that nothing of the run stays in the temporary folder. One with refused lines has taken the
  // ".ERR" name already and stays for the person reading the run.
  struct TSuppressionCopie {
    const std::string& Fichier;
    ~TSuppressionCopie() { SupprimerSiExiste(Fichier); }
  } suppressionCopie{FichierIN};
  try {
    TImportationComptaVelta importation;
    importation.SetFichier(FichierIN);
    importation.SetLignesSource(LignesSourceIN);
    ListeErreurs.Vider();
    importation.SetErreurs(&ListeErreurs);
    importation.SetStatutImport(4);
    importation.Executer();
    ImportRefuse = importation.ImportRefuse();
    // An interruption is recognised by the start of the importer's message, so this prefix must
    // change together with that text.
    for (const std::string& l : ListeErreurs.Lignes())
      if (l.rfind("Import interrompu", 0) == 0) ImportRefuse = true;
    if (!ListeErreurs.EstVide() && AfficherErreurs) AfficherErreurs();
    // The statuses come after the import because they look up the entries it has just written.
    // Messages that are not a refusal do not prevent the export from being deleted.
    if (!ImportRefuse) {
      IntegrerStatutsPA();
      SupprimerFichierEmis();
    }
  } catch (...) {
    // An import that throws counts as refused, so the export is kept.
    ImportRefuse = true;
    ResultatModal = mrYes;
    throw;
  }
  ResultatModal = mrYes;
}

// The orders are first collected from the queries, then executed together in one write block. A
// failure becomes a warning instead of an exception: the entries are already imported, and the
// caller must still go on to delete the export.
void TImportLUMO::IntegrerStatutsPA() {
  try {
    std::vector<std::string> ordres;
    for (const auto& [facture, info] : DictionaireFacturePA) {
      std::unique_ptr<TKELQuery> ecriture = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT TOP 1 LIGNE_ECRITURE.ECR_CODE, ECR_GED FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                         "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE LE_FACTURE = " +
                             TexteSQL(facture) + " OR LE_PIECE = " + TexteSQL(facture));
      // An invoice with no entry under its number, as invoice or as piece, gets no status row.
      if (ecriture->Eof()) continue;
      const int32_t ecrCode = ecriture->FieldByName("ECR_CODE").AsInteger();
      const std::string ged = ecriture->FieldByName("ECR_GED").AsString();
      // The document number is what follows the first semicolon: "ABC;123" gives 123. Without a
      // semicolon, or with nothing after it, the document is 0 and no warning is shown.
      const size_t point = ged.find(';');
      const std::string reference = point == std::string::npos ? std::string() : Trim(ged.substr(point + 1));
      int64_t document = 0;
      if (!reference.empty() && !TryStrToInt64(reference, document)) {
        // The platform's document column is numeric: the row is kept without document.
        document = 0;
        KelMessageDlg::Afficher(Format("La référence GED \"%s\" de la facture %s n'est pas numérique : son statut PA "
                                       "est enregistré sans numéro de document.",
                                       reference, facture),
                                mtWarning, mbOKSeul);
      }
      std::unique_ptr<TKELQuery> statut =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM STATUT_PA WHERE SP_DOC_PIC = " + TexteSQL(info.GUID));
      if (statut->Eof()) {
        TDateTime date = 0;
        // A date text that cannot be read is stored as NULL, and the row is still created.
        const std::string dateSQL =
            TryStrToDate(info.Date, date) ? KELValSQLJet::Instance().LaDate(date) : std::string("NULL");
        ordres.push_back(Format("INSERT INTO STATUT_PA (SP_DOC_PIC, SP_DAA_ID, SP_STATUT, SP_DATE, ECR_CODE) VALUES "
                                "(%s, %d, 200, %s, %d)",
                                TexteSQL(info.GUID), document, dateSQL, ecrCode));
      } else {
        // For a GUID already known only the link to the entry changes; the status, date and
        // document on record are kept.
        ordres.push_back(Format("UPDATE STATUT_PA SET ECR_CODE = %d WHERE SP_DOC_PIC = %s", ecrCode, TexteSQL(info.GUID)));
      }
    }
    if (ordres.empty()) return;
    // The dossier's own database, whatever its store (the Jet-only lookup refused the others).
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (const std::string& ordre : ordres) KELBdd::ExecuterSQL("DB_D_COMPTA", ordre);
    // Reached only when every order has succeeded, since a failing one jumps to the handler below.
    bloc.Terminer();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher("Une erreur est survenue lors de l'intégration des statuts PA : " + MessageException(e),
                            mtWarning, mbOKSeul);
  }
}

void TImportLUMO::AttenteCreationVisuSurTraitement() {
  Apercu.clear();
  if (CheminFichierImport.empty()) CheminFichierImport = EditFicEmet;
  TLecteurIN lecteur(CheminFichierImport);
  // A stray CR then stays inside its line instead of splitting it, which lets ContientCRIsole find
  // the line and skip it as a whole.
  lecteur.SetCRIsoleDansLigne(true);
  std::string ligne;
  size_t echeances = 0;
  while (lecteur.LireLigne(ligne)) {
    NettoyerLigne(ligne);
    // A line that cannot be read is shown nowhere: the integration refuses the file for it.
    if (Trim(ligne).empty() || ContientCRIsole(ligne)) continue;
    const std::string debut = ligne.substr(0, 2);
    if (debut == "#E") {
      // A due date needs an entry row to attach to; before the first row it is ignored.
      if (Apercu.empty()) continue;
      try {
        AnalyserEcheance(ligne);
      } catch (const EConvertError&) {
        continue;
      }
      // The first "#E" line replaces any due date taken from the entry line itself: 31, 01 and 25
      // give "31/01/2025". A second one turns the cell into "Multi". The counter restarts with
      // each new row.
      Apercu.back().ECHEANCE = echeances == 0 ? JourEchTypeE + "/" + MoisEchTypeE + "/20" + AnEchTypeE : "Multi";
      ++echeances;
      continue;
    }
    if (debut == "#A" || debut == "#B" || debut == "#M") continue;
    try {
      AnalyserLignePrincipale(ligne, false);
    } catch (const EConvertError&) {
      continue;
    }
    if (!LigneEcr || Jal.empty() || Compte.empty()) continue;
    TLigneApercu r;
    r.ID = static_cast<int32_t>(Apercu.size()) + 1;
    r.AN_ECR = AnEcr;
    r.MOIS_ECR = MoisEcr;
    r.JOUR_ECR = JourEcr;
    r.LIB_ECR = LibEcrKbm;
    // Only a leading G is removed: "G411000" is shown as "411000", while a G further on stays.
    r.COMPTE = Compte.rfind('G', 0) == 0 ? Compte.substr(1) : Compte;
    r.DATE_ECR = JourEcr + "/" + MoisEcr + "/20" + AnEcr;
    // Codes 0 and 1 put the amount in debit and credit; 2 and 3 put it in the same columns with
    // its sign reversed. An amount of 100 with code 2 shows a debit of -100 and a zero credit.
    // Another code leaves both at zero.
    r.DEBIT = CodeDC == "0" ? Montant : CodeDC == "2" ? -Montant : Currency();
    r.CREDIT = CodeDC == "1" ? Montant : CodeDC == "3" ? -Montant : Currency();
    r.ECHEANCE = EcheanceDansLigne ? JourEch + "/" + MoisEch + "/20" + AnEch : std::string();
    r.JAL = Jal;
    r.PIECE = Piece;
    r.DEV = Monnaie;
    Apercu.push_back(std::move(r));
    echeances = 0;
  }
}

// The pending files are joined and treated as one export, so they share one fate: a blocking error
// in one of them renames them all to ".TRS_ERR".
void TImportLUMO::RecupLUMOAuto() {
  if (!AutoriserFonctionDossier(CodeCollaborateur(), "CIIN", CodeDossierEnCours())) return;
  const std::string repertoire =
      dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()));
  TStringList fichiers;
  KELFichier::Chercher(repertoire, "*.trs", fichiers);
  if (fichiers.empty()) return;
  const std::string concat = dal::Joindre(
      ParametrageCommun().RepTemporaire.empty() ? KELChemin::GetCheminTempUtilisateur() : ParametrageCommun().RepTemporaire,
      "ImportLUMOConcat.trs");
  {
    std::ofstream sortie(concat, std::ios::binary | std::ios::trunc);
    for (const std::string& f : fichiers) {
      TLecteurIN lecteur(f);
      // Stray CRs are copied as they are, so that the conversion of the joined file still detects
      // them and refuses it.
      lecteur.SetCRIsoleDansLigne(true);
      std::string ligne;
      while (lecteur.LireLigne(ligne)) sortie << ligne << "\r\n";
    }
    if (!sortie) throw EInOutError(Format("Ecriture impossible du fichier %s", concat));
  }
  const std::string ancienChemin = EditFicEmet;
  const bool ancienEffacer = CheckBoxEffacer;
  EditFicEmet = concat;
  // The joined file is a work copy, so it may be deleted whatever the user's setting. That
  // deletion also sets FichierEfface, the signal awaited by the loop over the source files.
  CheckBoxEffacer = true;
  CheminFichierImport = concat;
  const auto restaurer = [&] {
    EditFicEmet = ancienChemin;
    CheckBoxEffacer = ancienEffacer;
    Apercu.clear();
    SupprimerSiExiste(concat);
  };
  try {
    AttenteCreationVisuSurTraitement();
    bool integrer = true;
    if (!Apercu.empty()) {
      // With any answer but mrOk the source files are left untouched and remain pending for a
      // later run.
      integrer = (AfficherApercu ? AfficherApercu(*this) : static_cast<int>(mrCancel)) == mrOk;
    } else {
      // With nothing to preview, the loop below relies on Apercu being empty rather than on
      // FichierEfface, and restaurer removes the joined file.
      CheckBoxEffacer = false;
    }
    if (integrer) {
      AttenteCreationInSurTraitement();
      // When neither condition holds, as after a refused import or entries dated before the
      // exercise, the source files stay in the folder under their own names.
      for (const std::string& f : fichiers) {
        if (ErreursBloq)
          ChangerExtension(f, ".TRS_ERR");
        else if (FichierEfface || Apercu.empty())
          SupprimerSiExiste(f);
      }
    }
  } catch (...) {
    restaurer();
    throw;
  }
  // It must come after the loop, because it empties Apercu, which the loop tests, and puts back
  // the user's path and check box.
  restaurer();
}

}  // namespace kel
