// The groupings of a statement, its linked workbooks and the statement documents' files (see the header).
#include "reports/LiaisonExcel.h"

#include <filesystem>
#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChargerVRE.h"

namespace kel {

namespace {

using dal::Joindre;
namespace fs = std::filesystem;

// The error_code overload of is_directory answers false on a file system error instead of
// throwing, so a missing or unreadable folder simply counts as absent.
bool DossierEtatsExiste(const std::string& Chemin) {
  std::error_code ec;
  return fs::is_directory(KELFichier::TrouverSansCasse(Chemin), ec);
}

bool FichierEtatExiste(const std::string& Chemin) { return KELFichier::Existe(KELFichier::TrouverSansCasse(Chemin)); }

// Whether the argument is the switch Nom (any case) followed by exactly Valeur.
bool EstParametreAvecValeur(const std::string& Argument, const std::string& Nom, const std::string& Valeur) {
  // The length test comes first: it keeps the compare below within the argument and rules out a
  // longer value. Only the argument's name part is put in upper case, so Nom must itself be in
  // upper case, while the value is compared as it stands. "/base=Compta" matches "/BASE=" with
  // "Compta", but not with "COMPTA".
  return Argument.size() == Nom.size() + Valeur.size() && UpperCase(Argument.substr(0, Nom.size())) == Nom &&
         Argument.compare(Nom.size(), std::string::npos, Valeur) == 0;
}

}  // namespace

std::string NomMacroComplementaireExcel() { return "KELLiaison_Excel.xlam"; }

// DISTINCT works on the pair of columns, so a code can still enter Liste more than once: the rows
// (R1, empty) and (R1, B1) add R1, R1, B1. What Liste already holds is kept.
void ListeRegroupementsEtat(const std::string& CodeEtat, TStringList& Liste, bool Standard, bool NPC) {
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  TKELDataBase& base = Standard ? plaq.DatabaseC_PLAQVR() : plaq.DatabaseC_PLAQPERS();
  // Both the test for the new chart's table and the query below read this base, so it has to be
  // open before either.
  if (!base.Connected()) plaq.OuvrirCommun(false);
  const std::string table =
      NPC && KELBdd::ExisteValeur(base, "ETAT_REGROUPEMENT_NPC", "ETA_CODE", CodeEtat) ? "ETAT_REGROUPEMENT_NPC"
                                                                                       : "ETAT_REGROUPEMENT";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      base, "SELECT DISTINCT REG_CODE, ER_BASE FROM " + table +
                " WHERE ETA_CODE = " + KELValSQLJet::Instance().Texte(CodeEtat));
  for (q->First(); !q->Eof(); q->Next()) {
    Liste.push_back(q->FieldByName("REG_CODE").AsString());
    const std::string erBase = q->FieldByName("ER_BASE").AsString();
    if (!erBase.empty()) Liste.push_back(erBase);
  }
}

void OuvrirLiaisonExcel(const std::string& Fichier, TStringList& Liste, IApplicationExcel* Excel,
                        const std::string& Parametre, bool& Initialise) {
  if (Excel == nullptr) return;
  std::string uuid, cnx, serveurQuib, baseQuib;
  // Outside these two modes the four values stay empty and are still handed to "Ouvrir", whose
  // argument list keeps the same length and order.
  if (DataModuleBDDCommun().ModeAccesClient()) {
    uuid = KELParametre::Lire("/UUID=");
    cnx = KELParametre::Lire("/CNX=");
  }
  if (CommunsSurSQL()) {
    serveurQuib = ParametrageCommun().QuibClientSQLServeur;
    baseQuib = ParametrageCommun().QuibClientSQLBase;
  }
  // Done once per run: Initialise belongs to the caller, who passes the same variable for each
  // workbook so that the later ones reuse the connection and the add-in.
  if (!Initialise) {
    Excel->Disconnect();
    Excel->Connect();
    Excel->SetCaption("Liaison KEL Compta/Excel");
    const std::string& programmes = ParametrageCommun().RepProgramme;
    Excel->ActiverMacroCompl(Joindre(programmes, NomMacroComplementaireExcel()),
                             Joindre(programmes, "kelliaisonexcel.exe"));
  }
  Excel->OuvrirClasseur(Fichier);
  // Initialise is still false here for the first workbook, so "Ouvrir" runs after the workbook is
  // open and before the groupings are asked for.
  if (!Initialise)
    Excel->Run("Ouvrir", {CodeCabinetEnCours(), CodeDossierEnCours(), CodeCollaborateur(), MotDePasseCollaborateur(),
                          Parametre, 0, uuid, cnx, serveurQuib, baseQuib});
  std::string reponse = KELVariant::ConvertirEnChaine(Excel->Run("RechercheRegroupement", {}));
  // Cuts the answer at each ";": "R1;R2;R3" adds R1 and R2 here and leaves R3 for the test after
  // the loop. An answer without ";" is added whole, and an empty one adds nothing.
  for (size_t p = reponse.find(';'); p != std::string::npos; p = reponse.find(';')) {
    Liste.push_back(reponse.substr(0, p));
    reponse.erase(0, p + 1);
  }
  if (!reponse.empty()) Liste.push_back(reponse);
  Excel->FermerClasseur(1, false);
  // Set last, so that an exception from any call above leaves it false and the next workbook
  // starts again from the reconnection.
  Initialise = true;
}

// Initialise passes through to OuvrirLiaisonExcel, so only the first workbook linked in the run
// pays for the connection, even across several documents if the caller keeps the variable.
void LancerLiaisonExcelRegroupements(const std::string& Document, TStringList& Liste, int Numero,
                                     const std::string& Texte1, const std::string& Texte2, TStringList* Detail,
                                     bool& Initialise, IApplicationExcel* Excel) {
  TStringList rubriques, liens;
  ListerRubriquesEtat(Document, rubriques, false, &liens);
  for (auto it = liens.rbegin(); it != liens.rend(); ++it)
    if (EstFichierExcel(*it)) OuvrirLiaisonExcel(*it, Liste, Excel, CheminBaseTemp(), Initialise);
  // The precision pads with zeros but does not cut: 7 gives "°007" and 1234 gives "°1234". With 7,
  // the field "12;A#B" becomes "A°007B".
  const std::string indice = Format("°%.3d", Numero);
  for (const std::string& rubrique : rubriques) {
    const size_t separateur = rubrique.find(';');
    std::string code = separateur == std::string::npos ? rubrique : rubrique.substr(separateur + 1);
    code = StringReplace(code, "#", indice, rfReplaceAll);
    Liste.push_back(code);
    if (Detail != nullptr) Detail->push_back(code + ";" + Texte2 + ";" + Texte1);
  }
}

// No search is made here: REG_STAT is read from the row on which TrouverTableRegroupement leaves
// the table.
std::string CodeStatRegroupement(const std::string& RegCode) {
  TKELTable* table = DataModuleBDDPlaq().TrouverTableRegroupement(RegCode);
  if (table == nullptr) throw EGestion(Format("Regroupement \"%s\" inexistant !", RegCode));
  const std::string stat = table->FieldByName("REG_STAT").AsString();
  return stat.empty() ? RegCode : stat;
}

int MillesimeEtats(const std::string& Nom) {
  const std::string& etats = ParametrageCommun().RepEtat;
  int courante = 0, mois = 0, jour = 0;
  DecodeDate(Now(), courante, mois, jour);
  // Last year is the starting point without a test of its folder. If the current year is 2025 and
  // folder 2026 exists, the search tries 2026, 2025, then 2024, and answers 2025 when none holds
  // the document. With neither 2025 nor 2026 present, it tries 2024 alone and falls back on 2023.
  int annee = courante - 1;
  if (DossierEtatsExiste(Joindre(etats, std::to_string(courante + 1))))
    annee = courante + 1;
  else if (DossierEtatsExiste(Joindre(etats, std::to_string(courante))))
    annee = courante;
  // The newest of those years whose folder holds the document; a year before the newest folder when none does.
  for (int a = annee; a >= courante - 1; --a)
    if (FichierEtatExiste(Joindre(Joindre(etats, std::to_string(a)), Nom + ".vre"))) return a;
  return annee - 1;
}

void OuvrirDocumentExcel(const std::string& Fichier, const std::string& SousDossier) {
  if (EstFichierExcel(Fichier)) {
    KelMessageDlg::Afficher("Vous devez utiliser Microsoft Excel pour modifier ce document !", mtWarning, mbOKSeul);
    return;
  }
  const TParametrageCommun& p = ParametrageCommun();
  std::string serveur, base;
  // Server and base are taken as a pair: when either is empty in the configuration, both come from
  // the program's arguments below, never one from each source.
  if (CommunsSurSQL() && !p.QuibClientSQLServeur.empty() && !p.QuibClientSQLBase.empty()) {
    serveur = p.QuibClientSQLServeur;
    base = p.QuibClientSQLBase;
  }
  std::string motDePasse = KELParametre::Lire("/MDPC=");
  if (Trim(motDePasse).empty()) motDePasse = KELParametre::Lire("/PASSCRYPTE=");
  if (serveur.empty() || base.empty()) {
    serveur = KELParametre::Lire("/SERVER=");
    base = KELParametre::Lire("/BASE=");
  }
  const std::string connexion =
      ConnexionCollaborateur().ObtenirChaineConnexionCryptee(KELParametre::Lire("/UTIL="), motDePasse, serveur, base);

  // This program's arguments as it received them, less the identity switches that carry a value.
  static const char* const identite[] = {"/UTIL=", "/MDPC=", "/SERVER=", "/BASE=", "/PASSCRYPTE="};
  std::vector<std::pair<std::string, std::string>> retires;
  // The values are read first so that the loop below can drop an argument only when its name and
  // its value both match.
  for (const char* nom : identite) {
    const std::string valeur = KELParametre::Lire(nom);
    if (!valeur.empty()) retires.emplace_back(nom, valeur);
  }
  std::vector<std::string> reduits;
  const std::string ligne = KELParametre::ObtenirChaineComplete();
  // Cuts the line at blanks. The blanks inside an argument are put back only after the cut, which
  // keeps the argument whole, and before the comparison with the values to remove. Two blanks in a
  // row give an empty piece, which is skipped.
  for (size_t debut = 0; debut < ligne.size();) {
    size_t fin = ligne.find(' ', debut);
    if (fin == std::string::npos) fin = ligne.size();
    // The line keeps the blanks inside an argument as U+00FF.
    const std::string argument = StringReplace(ligne.substr(debut, fin - debut), "\xC3\xBF", " ", rfReplaceAll);
    debut = fin + 1;
    if (argument.empty()) continue;
    bool retire = false;
    for (const auto& [nom, valeur] : retires) retire = retire || EstParametreAvecValeur(argument, nom, valeur);
    if (!retire) reduits.push_back(argument);
  }

  // No radical yet (the booklet bases not opened) names no folder of its own: the statements folder itself
  // must not win over the sub-folder.
  std::string document = Joindre(p.RepEtat, Fichier);
  // The path set above is the last resort and is not tested for existence. A file found in one of
  // the two folders replaces it, with the path as TrouverSansCasse returns it.
  const std::string& radical = DataModuleBDDPlaq().Radical();
  if (!radical.empty() && FichierEtatExiste(Joindre(Joindre(p.RepEtat, radical), Fichier)))
    document = KELFichier::TrouverSansCasse(Joindre(Joindre(p.RepEtat, radical), Fichier));
  else if (FichierEtatExiste(Joindre(Joindre(p.RepEtat, SousDossier), Fichier)))
    document = KELFichier::TrouverSansCasse(Joindre(Joindre(p.RepEtat, SousDossier), Fichier));

  std::vector<std::string> arguments = {Joindre(p.RepProgramme, "mrvediteur.exe"), document,
                                        "/dll:" + Joindre(p.RepProgramme, "MRVAssPlaq.dll"), "/np"};
  // The remaining arguments follow the editor's own, and the enciphered connection closes the list
  // in place of the switches removed above.
  arguments.insert(arguments.end(), reduits.begin(), reduits.end());
  arguments.push_back("-CONNEXION=" + connexion);
  KELExecuter::ExecWin(arguments, true, true);
}

}  // namespace kel
