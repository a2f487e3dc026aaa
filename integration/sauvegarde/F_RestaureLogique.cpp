// The restore window's decisions: the two dialogs' rules and the OK of the dossier element.
#include "integration/sauvegarde/F_RestaureLogique.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/transfer/TTransfertDonnees.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "integration/sauvegarde/U_ISoldaCommun.h"
#include "ui/TAttente.h"
#include "yearend/payroll/DataModuleBDDPaie.h"

namespace kel {

namespace restaure_fenetre {

// Text values spliced into this file's queries are quoted here first, so a code holding an
// apostrophe cannot break the SQL.
std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The dossier is identified by cabinet and code together; the same code under another cabinet does
// not count.
bool DossierExiste(const std::string& Cab, const std::string& Dos) {
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE (CAB_CODE = " + Litteral(Cab) +
                                                          ") AND (DOS_CODE = " + Litteral(Dos) + ")") > 0;
}

// True when another program holds the database's ".ldb" lock: the file is there and cannot be locked alone.
// A lock file left behind by a program that ended no longer counts.
bool VerrouPris(const std::string& FichierLdb) {
  // A lock file that is absent or cannot be opened counts as no lock, so the caller goes on.
  const int fd = ::open(FichierLdb.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes the call return at once instead of waiting for the holder to let go. A lock
  // obtained here is dropped when the descriptor is closed, so the test leaves nothing locked
  // behind it.
  const bool pris = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return pris;
}

// The other program of the suite, open on this computer under the same connection name, still shows the
// dossier as it was before the restore.
void AvertirProgrammeVoisin(const std::string& Cab, const std::string& Dos) {
  // DOS_APPLI is searched for letters, 'C' for accounting and 'P' for payroll. The warning needs
  // three things: this program runs one of the two, the dossier carries the other's letter, and
  // UTILISATEUR has a row for this connection name with that letter.
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_APPLI FROM DOSSIER WHERE (CAB_CODE = " + Litteral(Cab) +
                                                   ") AND (DOS_CODE = " + Litteral(Dos) + ")");
  // An archive may have been restored without a row for the dossier in the commons; there is then
  // no neighbour to warn about.
  if (q->Eof()) return;
  const std::string lettres = q->Fields()[0]->AsString();
  const auto ouvert = [](const char* Appli) {
    return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT UTI_CODE FROM UTILISATEUR WHERE (UTI_CODE = " +
                                                            Litteral(TConnexionUtilisateur::NomConnexion()) +
                                                            ") AND (UTI_APPLI = " + Litteral(Appli) + ")") > 0;
  };
  const char* suite = " est actuellement ouvert, veuillez le fermer et le relancer pour prendre en compte les données "
                      "restaurées.";
  if (AppliEnCours().count(aPaie) > 0 && lettres.find('C') != std::string::npos && ouvert("C")) {
    KelMessageDlg::Afficher("KEL Compta" + Dos + suite, mtWarning, mbOKSeul);
  } else if (AppliEnCours().count(aCompta) > 0 && lettres.find('P') != std::string::npos && ouvert("P")) {
    KelMessageDlg::Afficher(std::string("Paylora") + suite, mtWarning, mbOKSeul);
  }
}

// The custom booklet restored into the commons folder, copied into the commons' schema of the MySQL server
// (its tables replaced, its version the file's), then its file removed from the commons folder.
void CopierPlaquettePersoSurServeur(const std::string& Utilisateur, const std::string& MotDePasse) {
  const TParametrageCommun& p = ParametrageCommun();
  // The name is looked up without regard to case, because the restored file may be spelled
  // differently on a file system that tells cases apart.
  const std::string fichier = KELFichier::TrouverSansCasse(p.RepCommun + "/C_PlaqPers.mdb");
  if (!KELFichier::Existe(fichier))
    throw EGestion(Format("La sauvegarde ne contient pas la plaquette personnalisée (fichier \"%s\" absent).", fichier));
  // The version is read in its own block so that this Jet connection is destroyed before the
  // transfer opens the same file as its source. It stays 0 if the query returns no row.
  int32_t version = 0;
  {
    std::unique_ptr<TKELDataBase> jet = KELBdd::CreerConnexion(fichier, "c_plaqpers", true, "", RepertoireBase(),
                                                               "DB_C_PLAQPERS.STRUCT");
    auto q = KELBdd::CreerRequete(*jet, "SELECT MAX(VER_NUM) FROM VERSION");
    if (!q->Eof()) version = q->Fields()[0]->AsInteger();
  }
  // Source and destination name the same structure file, so both sides describe their tables
  // identically. Ownership of the two bases then passes to the transfer, which is why the
  // destination is later reached through BaseDestination.
  auto source = std::make_unique<TBase>();
  source->ParametresBaseJet(fichier, "C_PLAQ", "");
  source->NomFichierStruct = "DB_C_PLAQPERS.STRUCT";
  auto destination = std::make_unique<TBase>();
  destination->ParametresBaseMySQL(p.AdrSrvDonnees, "prod_commun", Utilisateur, MotDePasse);
  destination->NomFichierStruct = "DB_C_PLAQPERS.STRUCT";
  TTransfertDonnees transfert(std::move(source), std::move(destination), RepertoireBase(), false, false);
  // The version table is not in this list, so copying the tables leaves the server's version
  // number as it was; the UPDATE further down brings it into line.
  transfert.ListeTablesATransferer = {"CONTROLE",          "ENCHAINEMENT",          "ETAT",        "ETAT_ENCHAINEMENT",
                                      "ETAT_REGROUPEMENT", "ETAT_REGROUPEMENT_NPC", "REGROUPEMENT"};
  transfert.Transferer();
  // Only the first error is reported. Throwing here comes before the version update and the file
  // removal, so a failed copy keeps both the server's old version number and the restored file.
  if (!transfert.ListeErreurs().empty())
    throw EGestion("La copie de la plaquette personnalisée sur le serveur a échoué : " + transfert.ListeErreurs().front());
  TKELDataBase& serveur = transfert.BaseDestination().KELDataBase();
  if (!serveur.Connected()) serveur.Open();
  // The version table's name as the structure makes it: a Linux server tells the cases of table names apart.
  KELBdd::ExecuterSQL(serveur, Format("UPDATE %s SET VER_NUM = %d",
                                      KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("DB_C_PLAQPERS"), version));
  serveur.Close();
  // With an error code passed in, a removal that fails does not throw: the copy has succeeded by
  // then, and a leftover file does not turn it into a failure.
  std::error_code ec;
  std::filesystem::remove(fichier, ec);
}

}  // namespace restaure_fenetre

// ---- Receiving dossier code --------------------------------------------------------------------------------------

void TChoixCodeDossierRestauration::LireArchive(const std::string& CheminFichierVRS) {
  // A temporary engine reads the archive's contents only to learn the sender from the SVD name;
  // nothing is extracted. With a blank in the name, "AB 0123" gives cabinet "AB" and dossier
  // "0123". Without one the cabinet is a single letter: "A0123" gives "A" and "0123". The dossier
  // part is cut at ten characters.
  TRestaure lecture;
  lecture.InfosFicZIP(CheminFichierVRS);
  const std::string emetteur = UpperCase(lecture.NomFichierSVD);
  CheminVrs = CheminFichierVRS;
  const size_t blanc = emetteur.find(' ');
  if (blanc != std::string::npos) {
    CabinetEmetteur = emetteur.substr(0, blanc);
    DossierEmetteur = emetteur.substr(blanc + 1, 10);
  } else {
    CabinetEmetteur = emetteur.substr(0, 1);
    DossierEmetteur = emetteur.size() > 1 ? emetteur.substr(1, 10) : std::string();
  }
  CabinetRecepteur = CodeCabinetEnCours();
  // The receiving code is proposed equal to the sender's; the dialog may change it before Valider
  // reads it.
  CodeRecepteur = Trim(DossierEmetteur);
}

// Blank and hyphen become an underscore at once, so neither can enter a code. Other keys go
// through the shared rule, which receives the character as a variable and whose result is read
// back from it.
char TChoixCodeDossierRestauration::FiltrerTouche(char Touche) {
  if (Touche == ' ' || Touche == '-') return '_';
  // Going through unsigned char keeps accented bytes in 128 to 255. With a signed char, byte 0xE9
  // would widen to 0xFFFFFFE9 and match no character.
  char32_t c = static_cast<unsigned char>(Touche);
  KELChaine::CaracteresCodeAutorise(c, false, false);
  return static_cast<char>(c);
}

// Checks the receiving code and, only when it is accepted, fills CabDosEmetteur and
// CabDosRecepteur, which the restore takes as its dossier names. An empty code or an unknown
// sender is refused without a message.
bool TChoixCodeDossierRestauration::Valider() {
  const std::string code = Trim(CodeRecepteur);
  if (code.empty() || DossierEmetteur.empty()) return false;
  // With commons on a server, a dossier code may belong to one cabinet only, so a row under any
  // other cabinet refuses the restore. The same code under the current cabinet passes: that is a
  // restore over the existing dossier.
  if (!CommunsSansServeur()) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE, DOS_CODE FROM DOSSIER WHERE (DOS_CODE = " +
                                                     restaure_fenetre::Litteral(code) + ") AND (CAB_CODE <> " +
                                                     restaure_fenetre::Litteral(CodeCabinetEnCours()) + ")");
    if (!q->Eof()) {
      KelMessageDlg::Afficher(Format("Restauration du dossier impossible !\r\nCe dossier est déjà présent sur le cabinet "
                                     "\"%s\".",
                                     q->Fields()[0]->AsString()),
                              mtWarning, mbOKSeul);
      return false;
    }
  }
  CabDosEmetteur = NomRepertoireDossier(CabinetEmetteur, DossierEmetteur);
  CabDosRecepteur = NomRepertoireDossier(CodeCabinetEnCours(), code);
  return true;
}

// ---- Applications to restore -------------------------------------------------------------------------------------

void TChoixAppliRestauration::Initialiser(const TAppli& Installees, const TAppli& Ouvertes) {
  // A box can be used when the application is installed and in the archive, and starts ticked when
  // it is open and in the archive. With payroll alone open and an archive holding both accounting
  // and payroll, only payroll starts ticked, though accounting can be ticked if installed.
  const auto regler = [&](TCase& c, TTypeAppli a, bool present) {
    c.Active = Installees.count(a) > 0 && present;
    c.Cochee = Ouvertes.count(a) > 0 && present;
  };
  regler(Compta, aCompta, ComptaDsVRS);
  regler(ORI, aORI, RevisionDsVRS);
  regler(Immo, aImmo, ImmoDsVRS);
  regler(Paie, aPaie, PaieDsVRS);
  IndexMillesimes = 0;
  // This must follow the calls above, which set Active again. Payroll is left out: its box does
  // not depend on ActiverCIO.
  if (!ActiverCIO) Compta.Active = ORI.Active = Immo.Active = false;
}

std::string TChoixAppliRestauration::TexteApplisDansVRS() const {
  std::string t;
  if (ComptaDsVRS) t += "Comptabilité\r\n";
  if (RevisionDsVRS) t += "Outils de révision\r\n";
  if (ImmoDsVRS) t += "Immobilisations\r\n";
  if (PaieDsVRS) {
    t += "Paie (Millésimes) : ";
    // The first year is preceded by a blank and the next ones by a slash, so 2022 and 2023 end as
    // "2022 / 2023". An archive without payroll has no such line at all.
    for (size_t i = 0; i < LstMillesimeVRS.size(); ++i) t += (i == 0 ? " " : " / ") + LstMillesimeVRS[i];
    t += "\r\n";
  }
  return t;
}

// At least one box must be ticked, and each ticked application must be in the archive. Missing
// ones are gathered first, so a single message names them all.
bool TChoixAppliRestauration::Valider() const {
  if (!Compta.Cochee && !ORI.Cochee && !Immo.Cochee && !Paie.Cochee) {
    KelMessageDlg::Afficher("Aucune application sélectionnée !", mtWarning, mbOKSeul);
    return false;
  }
  std::string absentes;
  if (Compta.Cochee && !ComptaDsVRS) absentes += "Comptabilité ";
  if (Paie.Cochee && !PaieDsVRS) absentes += "Paie ";
  if (Immo.Cochee && !ImmoDsVRS) absentes += "Immobilisations ";
  if (ORI.Cochee && !RevisionDsVRS) absentes += "Outils de révision ";
  if (!absentes.empty()) {
    KelMessageDlg::Afficher("Veuillez décocher l'/les application(s) suivante(s):\r\n\r\n" + absentes +
                                "\r\n\r\ncar non présente(s) dans le fichier de sauvegarde ! ",
                            mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

// ---- The window's dossier element -------------------------------------------------------------------------------

TRestaurationDossier::TIssue TRestaurationDossier::Executer(const std::string& CheminFichierVRS) {
  // The outcome of an earlier run is cleared first, since ErreurRestauration and Message are
  // written only on failure and would otherwise still describe the last one.
  ErreurRestauration = false;
  Message.clear();

  // Choosing the dossier.
  std::string chemin = CheminFichierVRS;
  // An open dossier can only be restored onto itself: sender and receiver are the same and no code
  // is asked for. Otherwise the choice supplies both names, and may replace the archive path too.
  if (DossierOuvert()) {
    NumDosEmet = NumDosRecep = RepertoireDossierEnCours();
  } else {
    TChoixCodeDossierRestauration choix;
    choix.CheminRestauration = std::filesystem::path(CheminFichierVRS).parent_path().string();
    if (std::filesystem::is_regular_file(CheminFichierVRS)) choix.LireArchive(CheminFichierVRS);
    // Without a dialog attached, the proposed code goes straight through the same Valider, so a
    // run without a window follows the same rule.
    const int resultat = Dialogues.ChoixCode ? Dialogues.ChoixCode(choix) : (choix.Valider() ? mrOk : mrCancel);
    if (resultat == mrOk) {
      NumDosEmet = choix.CabDosEmetteur;
      NumDosRecep = choix.CabDosRecepteur;
      chemin = choix.CheminVrs;
    } else {
      NumDosEmet.clear();
      NumDosRecep.clear();
    }
  }
  if (!std::filesystem::is_regular_file(chemin)) {
    KelMessageDlg::Afficher("Le fichier spécifié n'existe pas !", mtInformation, mbOKSeul);
    return riGardee;
  }
  // The document options are checked before anything is restored, so a missing folder or filing
  // plan cannot show up after the dossier has been overwritten.
  if (!OptionsGEDCompletes()) return riGardee;
  // The engine lives here rather than in Restaurer because the document transfer uses it
  // afterwards, with the archive path and password set there.
  TRestaure moteur;
  const TIssue issue = Restaurer(moteur, chemin);
  // The documents follow the restore, and a cancelled application choice, never a refusal or a failure.
  if ((issue == riEffectuee || issue == riAnnulee) && DocumentsGED && !SynchronisationGED) {
    // Synchronisation is excluded because Restaurer has then already transferred the documents
    // itself. A successful transfer does not change the result: after a cancelled application
    // choice, riAnnulee is still returned.
    const TIssue documents = TransfererDocumentsGED(moteur);
    if (documents == riErreur) return documents;
  }
  return issue;
}

// The options matter only when documents are requested. An identifier of 0 is accepted; only a
// negative one, or a blank path, means that no filing plan is chosen.
bool TRestaurationDossier::OptionsGEDCompletes() const {
  if (!DocumentsGED) return true;
  if (Trim(RepertoireGED).empty()) {
    KelMessageDlg::Afficher("Veuillez séléctionner le répertoire contenant les documents GED à restaurer", mtWarning,
                            mbOKSeul);
    return false;
  }
  if (ArbogedId < 0 || Trim(ArbogedCh).empty()) {
    KelMessageDlg::Afficher("Veuillez séléctionner le plan de classement pour les documents GED", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

TRestaurationDossier::TIssue TRestaurationDossier::TransfererDocumentsGED(TRestaure& Moteur) {
  TAttente attente("AttenteDocumentsGED");
  attente.SetTexte("Transfert des documents dans la GED");
  attente.SurTraitement = [&](TAttente*) {
    Moteur.RecupererDocumentsGED(RepertoireGED, ArbogedCh, ArbogedId, DocCrypte);
  };
  // Only EAbort is turned into riErreur here; any other exception goes on to the caller.
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window has shown the failure; what the restore wrote stays.
    ErreurRestauration = true;
    Message = "Le transfert des documents dans la GED a échoué.";
    return riErreur;
  }
  return riEffectuee;
}

// Goes from reading the archive, through the refusals and the password, to the application choice
// and the restore proper. Every refusal comes before RestDossier, so a refused restore has not
// started writing the dossier.
TRestaurationDossier::TIssue TRestaurationDossier::Restaurer(TRestaure& moteur, const std::string& chemin) {
  const TParametrageCommun& p = ParametrageCommun();
  const auto refus = [](const std::string& Texte) {
    KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul);
    return riRefusee;
  };
  moteur.NumDos = NumDosEmet;
  moteur.NumDosRecep = NumDosRecep;
  moteur.RepAncienFormat = p.RepCompta + "/" + NumDosEmet;
  moteur.RestCpta = true;
  moteur.ContinuerMalgreAnomalies = Dialogues.AnomaliesSauvegarde;
  if (Dialogues.Progression)
    moteur.SurProgressionZipFile = [this, &moteur](const std::string& Fichier, const TZipHeader&, uint64_t) {
      Dialogues.Progression(moteur.NumFicRstEnCours, Fichier);
    };
  // The archive must be read before the checks below, which ask the engine what it contains.
  moteur.InfosFicZIP(chemin);

  // OK.
  std::string cabRecep, dosRecep;
  // The receiver's name holds the cabinet first and the dossier code after it; the queries and
  // lock checks need them apart.
  SeparerPremierElement(NumDosRecep, cabRecep, dosRecep);
  const TAppli ouvertes = AppliEnCours();
  const bool synchronisation = DocumentsGED && SynchronisationGED;
  const bool existe = restaure_fenetre::DossierExiste(cabRecep, dosRecep);
  // These refusals protect the dossier's data. A pure document synchronisation does not restore
  // that data, so it skips them all, the dossier password included.
  if (!synchronisation) {
    if (moteur.Compta_gzPresentDansVRS() && CommunsSansServeur())
      return refus("Restauration impossible !\r\n\r\nLe fichier de sauvegarde MariaDB est incompatible avec "
                   "l'environnement en cours !");
    if (cabRecep != CodeCabinetEnCours())
      return refus(Format("Restauration impossible !\r\n\r\nLe code cabinet récepteur \"%s\" est différent du code "
                          "cabinet en cours \"%s\".\r\nMerci de rentrer dans le cabinet \"%s\" pour restaurer votre "
                          "dossier.",
                          cabRecep, CodeCabinetEnCours(), cabRecep));
    // A dossier that is not yet in the commons cannot be in use. For an existing one, a busy
    // program blocks the restore only if the archive brings data for it: a dossier locked in
    // payroll still accepts an accounting-only archive.
    if (existe) {
      if (!TRestaure::DossierLibreCompta(cabRecep, dosRecep) && !moteur.PasComptaDansVRS())
        return refus("Restauration impossible !\r\n\r\nLe fichier de sauvegarde contient des fichiers de comptabilité, "
                     "\r\nmais le dossier n'est pas libre dans KEL Compta.\r\nVérifiez le niveau de blocage sur la "
                     "fiche Dossier / onglet Divers.");
      if (!TRestaure::DossierLibrePaie(cabRecep, dosRecep) && !moteur.ListeMillesimesVRS.empty())
        return refus("Restauration impossible !\r\n\r\nLe fichier de sauvegarde contient des fichiers de paie, "
                     "\r\nmais le dossier n'est pas libre dans Paylora.\r\nVérifiez le niveau de blocage sur la fiche "
                     "Dossier / onglet Divers.");
    }
    if ((ouvertes.count(aCompta) > 0 || ouvertes.count(aImmo) > 0) && moteur.PasComptaDansVRS())
      return refus("Le fichier de sauvegarde ne contient pas de donnée de comptabilité.\r\nAbandon de l'opération de "
                   "restauration !");
    if (ouvertes.count(aPaie) > 0 && moteur.ListeMillesimesVRS.empty())
      return refus("Le fichier de sauvegarde ne contient pas de donnée de paie.\r\nAbandon de l'opération de "
                   "restauration !");
    // The order of the conditions matters: the password is requested last, only for an existing,
    // protected dossier that is not already open. An attached dialog takes the place of the
    // standard prompt.
    if (existe && DossierAvecMDP(cabRecep, dosRecep) && !DossierOuvert() &&
        !(Dialogues.MotDePasseDossier ? Dialogues.MotDePasseDossier(cabRecep, dosRecep)
                                      : SaisirMDPDossier(cabRecep, dosRecep)))
      return riRefusee;
  }
  // An archive read as empty is read again (a medium put in meanwhile) before giving up.
  if (moteur.NbFicRst == 0) moteur.InfosFicZIP(chemin);
  // The second reading also found nothing; the restore ends here without a message.
  if (moteur.NbFicRst == 0) return riRefusee;
  moteur.MotDePasse.clear();
  if (moteur.FlagMDP) {
    std::string mdp;
    // A protected archive cannot go further without someone to ask: no dialog attached gives the
    // same refusal as a cancelled one.
    if (!(Dialogues.MotDePasseArchive && Dialogues.MotDePasseArchive(mdp))) return riRefusee;
    // Tried as typed, then upper-cased, so that both the writer's and older archives open.
    if (KELZip::TesterMotDePasseZip(chemin, mdp)) {
      moteur.MotDePasse = mdp;
    } else if (KELZip::TesterMotDePasseZip(chemin, UpperCase(mdp))) {
      moteur.MotDePasse = UpperCase(mdp);
    } else {
      KelMessageDlg::Afficher("Le mot de passe est incorrect !", mtWarning, mbOKSeul);
      // A wrong password gives riGardee rather than riRefusee, unlike cancelling the prompt. The
      // engine's password stays empty in that case.
      return riGardee;
    }
  }
  moteur.AppliARestaurer.clear();
  // The archive's folder is remembered once the password has been accepted, so a failed attempt
  // does not change the stored path.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin",
                      std::filesystem::path(chemin).parent_path().string());
  moteur.NumDsq = 0;
  moteur.CheminRest = chemin;
  // Synchronisation stops here, after the path and password the transfer needs are set, and before
  // any application is chosen; AppliARestaurer stays empty.
  if (synchronisation) return TransfererDocumentsGED(moteur);

  TChoixAppliRestauration applis;
  // A Compta_gz entry stands for accounting, revision and fixed assets at once, whereas the D_
  // entries are looked up one by one. Payroll counts as present as soon as one year is listed.
  applis.ComptaDsVRS = moteur.D_ComptaPresentDansVRS() || moteur.Compta_gzPresentDansVRS();
  applis.RevisionDsVRS = moteur.D_RevisionPresentDansVRS() || moteur.Compta_gzPresentDansVRS();
  applis.ImmoDsVRS = moteur.D_ImmoPresentDansVRS() || moteur.Compta_gzPresentDansVRS();
  applis.PaieDsVRS = !moteur.ListeMillesimesVRS.empty();
  applis.LstMillesimeVRS = moteur.ListeMillesimesVRS;
  // With commons on a server, a dossier they do not know yet gets the three accounting-side boxes
  // disabled; payroll stays available.
  applis.ActiverCIO = CommunsSansServeur() || existe;
  applis.Initialiser(ApplisInstallees(), ouvertes);
  const int resultat = Dialogues.ChoixAppli ? Dialogues.ChoixAppli(applis) : (applis.Valider() ? mrOk : mrCancel);
  if (resultat != mrOk) return riAnnulee;
  // This and the next refusal wait for the application choice, because each concerns only a ticked
  // part: a dossier whose accounting is published on the web can still have its payroll restored.
  if (applis.Compta.Cochee &&
      KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE (CAB_CODE = " +
                                                       restaure_fenetre::Litteral(cabRecep) + ") AND (DOS_CODE = " +
                                                       restaure_fenetre::Litteral(dosRecep) +
                                                       ") AND (DOS_PUBLI_WEB = TRUE)") > 0)
    return refus(Format("Restauration impossible !\r\nVous avez demandé à restaurer le dossier \"%s\" alors que sa "
                        "partie comptabilité est activée sur le WEB !\r\nOpération abandonnée.",
                        NumDosRecep));
  if (applis.Paie.Cochee && !ISoldaCommun::PeutRestaurerSauvegarde(cabRecep, dosRecep))
    return refus(Format("Restauration impossible !\r\nVous avez demandé à restaurer le dossier \"%s\" alors que sa "
                        "partie paie a iSolda d'activé !\r\nOpération abandonnée.",
                        NumDosRecep));
  // The custom payroll base reaches beyond this one dossier, so it needs its own confirmation.
  // Closing the question counts as a no.
  if (moteur.C_PaiePresentDansVRS()) {
    const int r = KelMessageDlg::Afficher("Attention ! Cette sauvegarde dossier contient le fichier de la base paie "
                                          "personnalisée [C_Paie.mdb].\r\nIl sera également restauré. Etes-vous sûr de "
                                          "vouloir continuer ?",
                                          mtWarning, mbYesNo);
    if (r == mrNo || r == mrCancel) return riRefusee;
  }
  if (applis.Compta.Cochee) moteur.AppliARestaurer.insert(aCompta);
  if (applis.ORI.Cochee) moteur.AppliARestaurer.insert(aORI);
  if (applis.Immo.Cochee) moteur.AppliARestaurer.insert(aImmo);
  if (applis.Paie.Cochee) moteur.AppliARestaurer.insert(aPaie);
  // Index 1 of the list asks for the last year only. Index 0, set by Initialiser, leaves the flag
  // false, as does an unticked payroll.
  moteur.RestaurerDerMillesime = applis.Paie.Cochee && applis.IndexMillesimes == 1;
  // The window's options say what to leave out and the engine's flags what to restore, hence the
  // negations.
  moteur.RestaurerSignaletique = !PasRestaureSignal;
  moteur.RestaurerLiensGED = !PasRestaurerLiensGED;
  moteur.RestaurerLiensGEDHisto = !PasRestaurerLiensGEDHisto;
  // A false return is a refusal and leaves Message empty; an exception is a failure, whose text is
  // kept for the window to show.
  try {
    if (!moteur.RestDossier()) return riRefusee;
  } catch (const std::exception& e) {
    ErreurRestauration = true;
    Message = MessageException(e);
    return riErreur;
  }
  // Reached only after a successful restore; a refused or failed one gives the neighbouring
  // program nothing new to load.
  restaure_fenetre::AvertirProgrammeVoisin(cabRecep, dosRecep);
  return riEffectuee;
}

// ---- Firm-wide elements ------------------------------------------------------------------------------------------

std::string TRestaurationElementFirme::NomArchive(TElementFirme Element) {
  switch (Element) {
    case efCommuns: return "Communs.vrs";
    case efGuideRevisionPerso: return "GRPers.vrs";
    case efBasePaieVR: return "PaieVR.vrs";
    case efBasePaiePerso: return "PaiePers.vrs";
    case efPlaquettePerso: return "PlaqPers.vrs";
  }
  return {};
}

// Closes the booklet bases, tests the lock, extracts and validates the archive, then copies the
// result to the server if the commons are on MySQL. The booklet templates come last.
TRestaurationDossier::TIssue TRestaurationElementFirme::RestaurerPlaquettePerso(const std::string& CheminFichierVRS,
                                                                                const std::string& MotDePasse) {
  const TParametrageCommun& p = ParametrageCommun();
  // An old SVD file is removed first, so that the one found at the end comes from this archive and
  // not from an earlier restore.
  const std::string svd = p.RepTemporaire + "/C_PLAQPERS.SVD";
  {
    std::error_code ec;
    std::filesystem::remove(KELFichier::TrouverSansCasse(svd), ec);
  }
  TDataModuleBDDPlaq& plaquette = DataModuleBDDPlaq();
  const bool ouverte = plaquette.DatabaseC_PLAQVR().Connected() || plaquette.DatabaseC_PLAQPERS().Connected();
  // The radical is read before closing, while the module still has it, and falls back on the
  // recorded one. It picks the lock file to test: "C_PLAQ", the radical, then ".ldb".
  const std::string radical = ouverte && !plaquette.Radical().empty() ? plaquette.Radical() : RadicalPlaquetteEnregistre();
  if (ouverte) plaquette.FermerCommun();
  // Reopened, when this restore closed it, whatever the outcome.
  struct TReouverture {
    TDataModuleBDDPlaq& Module;
    bool Rouvrir;
    // As a destructor, this runs on the refusal, on success and when an exception passes through.
    // It must let no ordinary exception out: one thrown while another is unwinding would end the
    // program, so the failure is only logged.
    ~TReouverture() {
      if (!Rouvrir) return;
      try {
        Module.OuvrirCommun(true);
      } catch (const std::exception& e) {
        KELLog::Signaler("TRestaurationElementFirme.RestaurerPlaquettePerso : " + MessageException(e));
      }
    }
  } reouverture{plaquette, ouverte};

  // The bases must be closed by now: flock treats separate openings of a file as rivals, even
  // within one program, so a lock of our own would look like another user's.
  if (restaure_fenetre::VerrouPris(KELFichier::TrouverSansCasse(p.RepCommun + "/C_PLAQ" + radical + ".ldb"))) {
    KelMessageDlg::Afficher("Restauration de la Plaquette impossible.\n\rTous les utilisateurs doivent quitter "
                            "l'application !",
                            mtInformation, mbOKSeul);
    return TRestaurationDossier::riRefusee;
  }
  {
    // The block ends the engine's life before the copy to the server starts on the file it has
    // just put in place.
    TRestaure moteur;
    moteur.RestCpta = false;
    moteur.RepAncienFormat = p.RepCommun;
    moteur.AppliARestaurer = {aPlaq};
    moteur.InfosFicZIP(CheminFichierVRS);
    moteur.CheminRest = CheminFichierVRS;
    moteur.MotDePasse = MotDePasse;
    moteur.LanceUnZIP();
    moteur.ValiderRestauration();
  }
  TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
  // The cast gives null for any other engine. The restored file then stays in the commons folder
  // and is used from there.
  if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(commun.Moteur())) {
    TAttente attente("AttenteTransfertDonneesPlaqPers");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente*) {
      restaure_fenetre::CopierPlaquettePersoSurServeur(mysql->NomUtilisateur(), mysql->MotDePasse());
    };
    attente.Executer();
  }
  // The templates are restored only if requested and if the archive did bring an SVD file.
  if (ModelesCabinet && KELFichier::Existe(KELFichier::TrouverSansCasse(svd)))
    TRestaure::RestaurerModelesPlaquette(svd);
  return TRestaurationDossier::riEffectuee;
}

// The custom booklet has its own path. The other elements share one pattern: close the base
// concerned, make sure nobody else holds it, extract into the commons folder.
TRestaurationDossier::TIssue TRestaurationElementFirme::Executer(TElementFirme Element,
                                                                 const std::string& CheminFichierVRS,
                                                                 const std::string& MotDePasse) {
  if (Element == efPlaquettePerso) return RestaurerPlaquettePerso(CheminFichierVRS, MotDePasse);
  const TParametrageCommun& p = ParametrageCommun();
  const auto extraire = [&] {
    TRestaure moteur;
    moteur.RestCpta = false;
    moteur.RepAncienFormat = p.RepCommun;
    moteur.InfosFicZIP(CheminFichierVRS);
    moteur.CheminRest = CheminFichierVRS;
    moteur.MotDePasse = MotDePasse;
    moteur.LanceUnZIP();
  };
  const auto enUsage = [&](const char* Ldb) { return restaure_fenetre::VerrouPris(p.RepCommun + "/" + Ldb); };

  if (Element == efCommuns) {
    // The cabinet, the collaborator and the open applications are noted before closing, because
    // reopening after a refusal needs all three.
    const std::string cabinet = CodeCabinetEnCours(), collaborateur = CodeCollaborateur();
    const TAppli applis = AppliEnCours();
    FermerCommun(applis, nullptr);
    if (enUsage("C_COMMUN.ldb")) {
      KelMessageDlg::Afficher("Restauration des communs impossible !\r\nTous les utilisateurs doivent quitter "
                              "l'application !",
                              mtInformation, mbOKSeul);
      OuvrirCommun(cabinet, collaborateur, applis);
      return TRestaurationDossier::riRefusee;
    }
    extraire();
    // On success the commons are not reopened here; the flag records that they were replaced. Only
    // the refusal above opens them again.
    RestaurationCommuns = true;
    return TRestaurationDossier::riEffectuee;
  }

  const bool guide = Element == efGuideRevisionPerso;
  // The commons and the booklet have returned earlier, so the last name can only be for the custom
  // payroll base.
  const char* ldb = guide ? "C_GRPers.ldb" : Element == efBasePaieVR ? "C_PaieVR.ldb" : "C_Paie.ldb";
  const bool guideOuvert = guide && AppliEnCours().count(aORI) > 0;
  // The payroll commons are closed only when open, and reopened only when this restore closed them.
  bool paieFermee = false;
  // The guide is closed only if the revision tools are open. For payroll, an attached
  // FermerCommunPaie takes precedence over the data module, and paieFermee records the closing for
  // rouvrir.
  const auto fermer = [&] {
    if (guide) {
      if (guideOuvert) DataModuleBDDGuideRev().FermerCommun();
    } else if (FermerCommunPaie) {
      FermerCommunPaie();
      paieFermee = true;
    } else if (DataModuleBDDPaie().DatabaseC_PAIE().Connected()) {
      DataModuleBDDPaie().FermerCommun();
      paieFermee = true;
    }
  };
  const auto rouvrir = [&] {
    if (guideOuvert) DataModuleBDDGuideRev().OuvrirCommun();
    else if (paieFermee && OuvrirCommunPaie) OuvrirCommunPaie();
    else if (paieFermee) DataModuleBDDPaie().OuvrirCommun();
  };
  // Closing precedes the lock test, otherwise this program's own connection could be taken for
  // another user's.
  fermer();
  try {
    if (enUsage(ldb)) {
      KelMessageDlg::Afficher(guide ? "Restauration du guide de révision impossible.\n\rTous les utilisateurs doivent "
                                      "quitter l'application !"
                                    : "Restauration des communs de Paie impossible.\r\nTous les utilisateurs doivent "
                                      "quitter l'application !",
                              mtInformation, mbOKSeul);
      rouvrir();
      return TRestaurationDossier::riRefusee;
    }
    extraire();
  } catch (...) {
    // A failed extraction must not leave the bases closed for the rest of the session: they are
    // reopened, then the same exception goes on to the caller.
    rouvrir();
    throw;
  }
  rouvrir();
  return TRestaurationDossier::riEffectuee;
}

}  // namespace kel
