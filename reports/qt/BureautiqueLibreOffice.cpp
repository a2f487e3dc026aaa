/*
 * Drives the office suite as a child process and judges each run by what it leaves behind.
 * Conversions go through Convertir, which prepares a profile, locks it, lets the suite write into
 * a temporary folder and moves the result into place; page pictures are drawn by Poppler from a
 * PDF made that way. Macros take another route: TraiterClasseur writes a parameters file, starts
 * the Basic driver kept in a separate profile, then reads back its result file. On both routes the
 * process-wide mutex is taken first and the profile's file lock second. Margins are read from the
 * document's zip without starting the suite.
 */
#include "reports/qt/BureautiqueLibreOffice.h"

#include <fcntl.h>
#include <poppler-qt6.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELZip.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Created on first use, which C++ makes safe between threads. The mutex is not recursive:
// Convertir and TraiterClasseur each hold it to their end, so code that already holds it must not
// call them, nor ConvertirEnPdf or ConvertirClasseur. PremierePage calls ConvertirEnPdf without
// holding it.
std::mutex& VerrouLibreOffice() {
  static std::mutex m;
  return m;
}

// Formulas of every workbook recalculated when it is loaded (Excel and OpenDocument files alike), so that a
// converted workbook never shows the values its file last held.
constexpr const char* ReglagesRecalcul =
    "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\">"
    "<value>0</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"ODFRecalcMode\" oor:op=\"fuse\">"
    "<value>0</value></prop></item>\n";
// Both the closing tag of a settings file made here and the mark before which Profil inserts its
// additions in a file the suite has since rewritten.
constexpr const char* FinReglages = "</oor:items>";

// The version of the suite (its major and minor numbers, "7.4"), as its installation's settings give it; empty
// when they cannot be read.
std::string VersionSuite(const std::string& Programme) {
  const std::string installe = TBureautiqueLibreOffice::ProgrammeInstalle(Programme);
  std::error_code ec;
  // The program found on PATH is often a symbolic link. Resolved, it may give
  // /usr/lib/libreoffice/program/soffice, whose second parent, /usr/lib/libreoffice, is the
  // installation folder that holds share/registry. Taken from the link itself, the two parents
  // would lead elsewhere.
  const fs::path programme = fs::canonical(installe, ec);
  if (installe.empty() || ec) return {};
  std::ifstream flux(programme.parent_path().parent_path() / "share" / "registry" / "main.xcd", std::ios::binary);
  // A file that cannot be opened reads as an empty text, so the searches below fail and the
  // version comes back empty, with no exception.
  const std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  const size_t propriete = texte.find("<prop oor:name=\"ooSetupVersion\">");
  // Each search starts where the one before it ended, so the value found is the one that follows
  // the property. A search started from npos finds nothing and gives npos again, which lets one
  // test after the three of them cover every failure.
  const size_t debut = texte.find("<value>", propriete);
  const size_t fin = texte.find("</value>", debut);
  if (propriete == std::string::npos || debut == std::string::npos || fin == std::string::npos) return {};
  // 7 is the length of "<value>": with the tag at 100 and its end tag at 110, the 3 characters
  // from 107 are returned, such as "7.4".
  return texte.substr(debut + 7, fin - debut - 7);
}

// The profile's folder, its settings completed first. At each start in which the profile does not name the
// version that last ran, the suite runs its drawing self-tests, seconds of drawing into fresh memory, and only
// a window it shows would record that version: a conversion without window never does. So the profile names
// the version of the suite it serves; the settings the suite wrote there itself are kept.
std::string Profil(const std::string& Programme, bool Recalculer, const char* Nom = nullptr) {
  // A name given by the caller wins over Recalculer. The recalculation settings live in the
  // profile, not on the command line, so conversions with and without recalculation need two
  // folders; in a shared one, the first kind to run would decide for both.
  const fs::path dossier =
      fs::path(KELChemin::GetCheminTempUtilisateur()) / (Nom ? Nom : Recalculer ? "libreoffice-recalcul" : "libreoffice");
  const fs::path reglages = dossier / "user" / "registrymodifications.xcu";
  std::string texte;
  if (fs::exists(reglages)) {
    std::ifstream flux(reglages, std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  }
  std::string ajouts;
  // The recalculation settings go in only when the file is new or empty; afterwards they are found
  // in the file itself. This test must come before the skeleton is put into texte below, which
  // makes it non-empty.
  if (Recalculer && texte.empty()) ajouts = ReglagesRecalcul;
  // Searched by the property's name alone: an entry already there is left as it is, whatever
  // version it gives, and the installation is not read again.
  if (texte.find("\"ooSetupLastVersion\"") == std::string::npos) {
    const std::string version = VersionSuite(Programme);
    if (!version.empty())
      ajouts += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
                "<value>" + version + "</value></prop></item>\n";
  }
  if (texte.empty())
    texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" + std::string(FinReglages) + "\n";
  const size_t fin = texte.rfind(FinReglages);
  // With nothing to add, or no closing tag to insert before, the file on disk is left untouched.
  // The folder's path is returned all the same, even if the folder does not exist yet.
  if (ajouts.empty() || fin == std::string::npos) return dossier.string();
  // Inserted just before the last closing tag, so the new items stay inside the root element and
  // come after those the suite wrote.
  texte.insert(fin, ajouts);
  fs::create_directories(reglages.parent_path());
  std::ofstream(reglages, std::ios::binary | std::ios::trunc) << texte;
  return dossier.string();
}

// The program's driver of a workbook, a Basic module of the suite's own, started as
// macro:///KelPilote.Pilote.Executer("<parameters file>"). The parameters file (UTF-8, one value a line):
// the result file, the workbook, 1 to save it, the PDF to write (empty: none), the number of macros, then
// for each macro its name, its number of arguments and the arguments. The result file gets "OK", or
// "MACRO", the macro's name and the suite's message, or "ERREUR", the step and the suite's message. A
// macro is looked for by its name alone in every library of the document, as the spreadsheet application
// runs one; the suite runs the Basic macros of its own documents and, where it loads them, those of
// workbooks from the spreadsheet application.
constexpr const char* PiloteBasic = R"basic(
Function PV(N As String, V As Variant) As com.sun.star.beans.PropertyValue
  Dim p As New com.sun.star.beans.PropertyValue
  p.Name = N
  p.Value = V
  PV = p
End Function

Function LireLignes(Fichier As String) As Variant
  Dim sfa As Object, texte As Object, n As Long
  Dim lignes() As String
  sfa = createUnoService("com.sun.star.ucb.SimpleFileAccess")
  texte = createUnoService("com.sun.star.io.TextInputStream")
  texte.setInputStream(sfa.openFileRead(ConvertToURL(Fichier)))
  texte.setEncoding("UTF-8")
  n = 0
  Do While Not texte.isEOF()
    ReDim Preserve lignes(n)
    REM The last line comes with its line break.
    lignes(n) = Replace(Replace(texte.readLine(), Chr(10), ""), Chr(13), "")
    n = n + 1
  Loop
  texte.closeInput()
  LireLignes = lignes
End Function

Sub Ecrire(Fichier As String, Texte As String)
  Dim sfa As Object, sortie As Object
  sfa = createUnoService("com.sun.star.ucb.SimpleFileAccess")
  If sfa.exists(ConvertToURL(Fichier)) Then sfa.kill(ConvertToURL(Fichier))
  sortie = createUnoService("com.sun.star.io.TextOutputStream")
  sortie.setOutputStream(sfa.openFileWrite(ConvertToURL(Fichier)))
  sortie.setEncoding("UTF-8")
  sortie.writeString(Texte)
  sortie.closeOutput()
End Sub

REM The library holding the first public Sub or Function of that name in the document, as the spreadsheet
REM application finds a macro run by its name alone; empty when the document has none.
Function BibliothequeMacro(Doc As Object, Nom As String) As String
  Dim bibliotheques As Object, bibliotheque As Object, i As Integer, j As Integer, k As Long
  Dim noms, modules, lignes, l As String, cle As String, suite As String
  BibliothequeMacro = ""
  cle = LCase(Nom)
  bibliotheques = Doc.BasicLibraries
  noms = bibliotheques.ElementNames
  For i = 0 To UBound(noms)
    bibliotheques.loadLibrary(noms(i))
    bibliotheque = bibliotheques.getByName(noms(i))
    modules = bibliotheque.ElementNames
    For j = 0 To UBound(modules)
      lignes = Split(bibliotheque.getByName(modules(j)), Chr(10))
      For k = 0 To UBound(lignes)
        l = LCase(Trim(Replace(Replace(lignes(k), Chr(13), ""), Chr(9), " ")))
        If Left(l, 7) = "public " Then l = Trim(Mid(l, 8))
        If Left(l, 4) = "sub " Then
          l = Trim(Mid(l, 5))
        ElseIf Left(l, 9) = "function " Then
          l = Trim(Mid(l, 10))
        Else
          l = ""
        End If
        If l <> "" And Left(l, Len(cle)) = cle Then
          suite = Mid(l, Len(cle) + 1, 1)
          If suite = "" Or suite = "(" Or suite = " " Then
            BibliothequeMacro = noms(i)
            Exit Function
          End If
        End If
      Next k
    Next j
  Next i
End Function

REM The suite reports no error of a macro it runs for another: the macro is called from a module added to its
REM library for the call, which catches its error and gives its message (empty when it ran through). The
REM module goes with the call: it is never saved into the workbook.
Function AppelerMacro(Doc As Object, Bibliotheque As String, Nom As String, Arguments()) As String
  Dim b As Object, liste As String, k As Integer, script As Object, source As String
  Dim sortiesIndex(), sorties()
  For k = 0 To UBound(Arguments)
    If k > 0 Then liste = liste & ", "
    liste = liste & "a" & k
  Next k
  source = "Function KelAppel(" & liste & ") As String" & Chr(10) & "  On Error Goto KelEchec" & Chr(10) & _
           "  Call " & Nom & "(" & liste & ")" & Chr(10) & "  KelAppel = """"" & Chr(10) & "  Exit Function" & Chr(10) & _
           "KelEchec:" & Chr(10) & "  KelAppel = ""Erreur "" & Err & "" : "" & Error$" & Chr(10) & "End Function" & Chr(10)
  b = Doc.BasicLibraries.getByName(Bibliotheque)
  If b.hasByName("KelAppel") Then b.removeByName("KelAppel")
  b.insertByName("KelAppel", source)
  script = Doc.getScriptProvider().getScript("vnd.sun.star.script:" & Bibliotheque & ".KelAppel.KelAppel?language=Basic&location=document")
  AppelerMacro = script.invoke(Arguments, sortiesIndex, sorties)
  b.removeByName("KelAppel")
End Function

Sub RetirerAppels(Doc As Object)
  Dim noms, i As Integer
  On Error Resume Next
  noms = Doc.BasicLibraries.ElementNames
  For i = 0 To UBound(noms)
    If Doc.BasicLibraries.getByName(noms(i)).hasByName("KelAppel") Then Doc.BasicLibraries.getByName(noms(i)).removeByName("KelAppel")
  Next i
End Sub

Sub Executer(Parametres As String)
  Dim p, doc As Object, etape As String, resultat As String, compte As String, erreur As String
  Dim i As Long, m As Integer, n As Integer, k As Integer, nom As String, adresse As String
  Dim arguments()
  On Error Goto Echec
  etape = "lecture des paramètres"
  p = LireLignes(Parametres)
  resultat = p(0)
  compte = "OK"
  etape = "ouverture du document"
  REM Macros allowed without asking: the program asked for them.
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(p(1)), "_blank", 0, Array(PV("Hidden", True), PV("MacroExecutionMode", 4)))
  i = 5
  For m = 1 To CInt(p(4))
    nom = p(i)
    n = CInt(p(i + 1))
    i = i + 2
    If n > 0 Then
      ReDim arguments(n - 1)
      For k = 0 To n - 1
        arguments(k) = p(i + k)
      Next k
    Else
      arguments = Array()
    End If
    i = i + n
    adresse = BibliothequeMacro(doc, nom)
    If adresse = "" Then
      compte = "MACRO" & Chr(10) & nom & Chr(10) & "introuvable dans le document"
      Goto Fin
    End If
    etape = "macro" & Chr(10) & nom
    erreur = AppelerMacro(doc, adresse, nom, arguments)
    If erreur <> "" Then
      compte = "MACRO" & Chr(10) & nom & Chr(10) & erreur
      Goto Fin
    End If
  Next m
  etape = "recalcul"
  doc.calculateAll()
Fin:
  On Error Goto Echec
  If p(2) = "1" Then
    etape = "enregistrement"
    doc.store()
  End If
  If compte = "OK" And p(3) <> "" Then
    etape = "export PDF"
    doc.storeToURL(ConvertToURL(p(3)), Array(PV("FilterName", "calc_pdf_Export")))
  End If
  etape = "fermeture"
  doc.close(True)
  Ecrire(resultat, compte)
  Exit Sub
Echec:
  If Left(etape, 6) = "macro" & Chr(10) Then
    compte = "MACRO" & Mid(etape, 6) & Chr(10) & Error$
  Else
    compte = "ERREUR" & Chr(10) & etape & Chr(10) & Error$
  End If
  On Error Resume Next
  If Not IsNull(doc) And Not IsEmpty(doc) Then
    RetirerAppels(doc)
    If p(2) = "1" Then doc.store()
    doc.close(True)
  End If
  Ecrire(resultat, compte)
End Sub
)basic";

// Replaces the file's whole content, creating the folders above it when needed, and throws when
// the text could not be written.
void EcrireFichier(const fs::path& Fichier, const std::string& Texte) {
  fs::create_directories(Fichier.parent_path());
  std::ofstream f(Fichier, std::ios::binary | std::ios::trunc);
  f << Texte;
  // The flush pushes the buffered text out while its outcome can still be tested. Left to the
  // destructor, a write refused by a full disk would pass unnoticed. A file that could not be
  // opened is caught by the same test.
  if (!f.flush()) throw EKELException("Bureautique", "Ecriture impossible de \"" + Fichier.string() + "\" !");
}

// The profile of the driven runs: the driver among the user's Basic libraries, workbooks recalculated in
// full on loading, and the suite's first start marked as done, since that start replaces the user's
// libraries with the suite's defaults. The driver is written anew at each run.
std::string ProfilPilote(const std::string& Programme) {
  // The same folder name is spelled out in TraiterClasseur, which locks it before calling this
  // function; the two must change together, or the lock would guard another profile.
  const fs::path dossier = fs::path(KELChemin::GetCheminTempUtilisateur()) / "libreoffice-pilote";
  const fs::path reglages = dossier / "user" / "registrymodifications.xcu";
  // Settings are written only when the file is missing, so what the suite records there later
  // survives. The library files below are replaced whether or not the settings exist.
  if (!fs::exists(reglages)) {
    std::string texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    texte += ReglagesRecalcul;
    texte += "<item oor:path=\"/org.openoffice.Setup/Office\"><prop oor:name=\"ooSetupInstCompleted\" oor:op=\"fuse\">"
             "<value>true</value></prop></item>\n";
    if (const std::string version = VersionSuite(Programme); !version.empty())
      texte += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
               "<value>" + version + "</value></prop></item>\n";
    texte += std::string(FinReglages) + "\n";
    EcrireFichier(reglages, texte);
  }
  const fs::path basic = dossier / "user" / "basic";
  const std::string entete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Three levels lead to the driver: script.xlc lists the libraries, script.xlb lists the modules
  // of KelPilote, and Pilote.xba holds the code. The names KelPilote, Pilote and Executer appear
  // again in the macro address built by TraiterClasseur, so renaming one here means renaming it
  // there.
  EcrireFichier(basic / "script.xlc",
                entete + "<!DOCTYPE library:libraries PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"libraries.dtd\">\n"
                         "<library:libraries xmlns:library=\"http://openoffice.org/2000/library\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
                         " <library:library library:name=\"Standard\" library:link=\"false\"/>\n"
                         " <library:library library:name=\"KelPilote\" xlink:href=\"$(USER)/basic/KelPilote/script.xlb/\" "
                         "xlink:type=\"simple\" library:link=\"false\"/>\n"
                         "</library:libraries>\n");
  EcrireFichier(basic / "KelPilote" / "script.xlb",
                entete + "<!DOCTYPE library:library PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"library.dtd\">\n"
                         "<library:library xmlns:library=\"http://openoffice.org/2000/library\" library:name=\"KelPilote\" "
                         "library:readonly=\"false\" library:passwordprotected=\"false\">\n"
                         " <library:element library:name=\"Pilote\"/>\n</library:library>\n");
  // The Basic source is full of &, <> and double quotes; it is escaped so that the module stays
  // well-formed XML, and the suite gets the original text back when it parses the file.
  EcrireFichier(basic / "KelPilote" / "Pilote.xba",
                entete + "<!DOCTYPE script:module PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"module.dtd\">\n"
                         "<script:module xmlns:script=\"http://openoffice.org/2000/script\" script:name=\"Pilote\" "
                         "script:language=\"StarBasic\">" + KELChaine::EchapperXML(PiloteBasic) + "</script:module>\n");
  return dossier.string();
}

// A profile serves one start of the suite at a time, whatever the process: a second start on it would hand
// its work to the first and end at once. Held on a lock file beside the profile's folder.
class TVerrouProfil {
public:
  // Waits, without time limit, until the present holder lets go. The lock file is the profile's
  // path followed by ".verrou", outside the folder itself; the parent folder is created first
  // because open creates the file but not the folders above it.
  explicit TVerrouProfil(const std::string& Dossier) {
    std::error_code ec;
    fs::create_directories(fs::path(Dossier).parent_path(), ec);
    // O_CLOEXEC keeps the descriptor out of the suite's process. A flock lock lasts as long as
    // some copy of its descriptor is open, so an inherited one would keep the profile locked for
    // as long as a process started here lived on.
    FDescripteur = ::open((Dossier + ".verrou").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (FDescripteur >= 0) ::flock(FDescripteur, LOCK_EX);
  }
  ~TVerrouProfil() {
    // Closing the descriptor releases the lock. The file is left on disk: if it were removed, a
    // process waiting on the old file and another creating a new one could each hold a lock of
    // their own.
    if (FDescripteur >= 0) ::close(FDescripteur);
  }
  // A copy would hold the same descriptor number, and the first of the two destroyed would release
  // the lock under the other.
  TVerrouProfil(const TVerrouProfil&) = delete;
  TVerrouProfil& operator=(const TVerrouProfil&) = delete;

private:
  int FDescripteur = -1;
};

// The value of an attribute w:<Nom>="..." in an element's text; 0 when absent.
double AttributTwips(const std::string& Element, const std::string& Nom) {
  // The prefix and the opening quote belong to the key, so that only a whole attribute name
  // matches.
  const std::string cle = "w:" + Nom + "=\"";
  const size_t p = Element.find(cle);
  if (p == std::string::npos) return 0;
  // atof stops at the first character that is not part of a number, here the closing quote:
  // w:left="1417" gives 1417.
  return std::atof(Element.c_str() + p + cle.size());
}

}  // namespace

// A name containing a slash is taken as a path and only checked for existence. A bare name is
// searched along PATH in order and the first executable match wins: with /usr/local/bin:/usr/bin,
// /usr/local/bin/soffice is tried before /usr/bin/soffice.
std::string TBureautiqueLibreOffice::ProgrammeInstalle(const std::string& Programme) {
  if (Programme.find('/') != std::string::npos) return fs::exists(Programme) ? Programme : std::string();
  // getenv gives null when the variable is not set; the empty text used instead yields no folder,
  // so the result is empty.
  const char* chemin = std::getenv("PATH");
  std::stringstream s(chemin ? chemin : "");
  for (std::string d; std::getline(s, d, ':');) {
    const fs::path p = fs::path(d) / Programme;
    // An empty entry, as between two colons, is skipped; joined with the program's name it would
    // be a relative path, searched in the current folder.
    if (!d.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

bool TBureautiqueLibreOffice::ConvertirEnPdf(const std::string& Source, const std::string& Cible, bool Recalculer) {
  return Convertir(Source, Cible, "pdf", ".pdf", Recalculer);
}

// Returns false at once when the file does not exist. The process-wide mutex is not taken, so
// conversions go on while the document is open in its window.
bool TBureautiqueLibreOffice::EditerDocument(const std::string& Fichier, bool Attendre) {
  if (!fs::exists(Fichier)) return false;
  // A profile of its own: the user's session may last, and the conversions must not wait on it.
  const std::string profil = Profil(FProgramme, false, "libreoffice-edition");
  const std::vector<std::string> arguments = {FProgramme, "--norestore", "-env:UserInstallation=file://" + profil, Fichier};
  // The two calls are read in opposite ways: a non-zero value from ExecWin counts as success,
  // whereas below the exit code from ExecDOS must be zero.
  if (!Attendre) return KELExecuter::ExecWin(arguments, false, true) != 0;
  // Held until the suite ends, so a second waiting edit, from this process or another, starts once
  // the first has finished.
  const TVerrouProfil verrouProfil(profil);
  return KELExecuter::ExecDOS(arguments, false) == 0;
}

bool TBureautiqueLibreOffice::ConvertirClasseur(const std::string& Source, const std::string& Cible) {
  // Put in lower case so that "Bilan.XLSX" is handled as ".xlsx". An extension other than the
  // three below is refused before the suite is started.
  const std::string extension = LowerCase(fs::path(Cible).extension().string());
  // The text after the colon names the suite's export filter, the part before it the extension of
  // the file produced. For the OpenDocument formats the extension without its dot is enough:
  // ".fods" gives "fods". Both cases use the profile without the recalculation settings.
  if (extension == ".xlsx") return Convertir(Source, Cible, "xlsx:Calc MS Excel 2007 XML", extension, false);
  if (extension == ".ods" || extension == ".fods") return Convertir(Source, Cible, extension.substr(1), extension, false);
  return false;
}

bool TBureautiqueLibreOffice::Convertir(const std::string& Source, const std::string& Cible, const std::string& Filtre,
                                        const std::string& Extension, bool Recalculer) {
  // Held to the end, so the profile's settings file, which Profil reads and may rewrite before the
  // file lock is taken, is handled by one thread at a time.
  std::lock_guard<std::mutex> verrou(VerrouLibreOffice());
  if (!fs::exists(Source)) return false;
  // mkdtemp replaces the six X in place, hence a string that can be modified: once it succeeds,
  // modele holds the real name of the new folder.
  std::string modele = (fs::path(KELChemin::GetCheminTempUtilisateur()) / "conversionXXXXXX").string();
  if (!::mkdtemp(modele.data())) return false;
  // The suite takes the output folder but names the file itself, after the source. A fresh folder
  // for each conversion keeps that file from overwriting a neighbour and makes its presence
  // afterwards proof that this run produced it.
  const fs::path sortie = modele;
  const std::string profil = Profil(FProgramme, Recalculer);
  const std::vector<std::string> arguments = {FProgramme, "--headless", "--norestore", "--nolockcheck",
                                              "-env:UserInstallation=file://" + profil, "--convert-to", Filtre,
                                              "--outdir", sortie.string(), Source};
  int32_t code = 0;
  {
    // The lock covers the suite's run alone. The steps that follow work in this call's own
    // temporary folder, so another process may use the profile meanwhile.
    const TVerrouProfil verrouProfil(profil);
    code = KELExecuter::ExecDOS(arguments, false);
  }
  // The name the suite is expected to give: only the last extension is replaced, so "bilan.2.docx"
  // gives "bilan.2.pdf".
  const fs::path produit = sortie / fs::path(Source).filename().replace_extension(Extension);
  // A zero exit code is not taken as enough: the expected file must exist too.
  bool ok = code == 0 && fs::exists(produit);
  std::error_code ec;
  if (ok) {
    // A rename replaces an existing target in one step but fails when the temporary folder and the
    // target are on different file systems. The copy then takes over, and needs overwrite_existing
    // to replace the target as the rename would. The error code form turns a failure into a false
    // result instead of an exception.
    fs::rename(produit, Cible, ec);
    if (ec) {
      fs::copy_file(produit, Cible, fs::copy_options::overwrite_existing, ec);
      ok = !ec;
    }
  } else {
    // The message names the format alone: "xlsx:Calc MS Excel 2007 XML" is cut at the colon and
    // gives "XLSX", while "pdf", which has no colon, is kept whole.
    KELLog::Signaler("Conversion en " + UpperCase(Filtre.substr(0, Filtre.find(':'))) + " de \"" + Source + "\" impossible (code " +
                     std::to_string(code) + ")");
  }
  // Also removes the produced file when it was copied rather than moved. ec is reused here after
  // ok was settled, so a failed clean-up does not change the result.
  fs::remove_all(sortie, ec);
  return ok;
}

bool TBureautiqueLibreOffice::TraiterClasseur(const std::string& Source, const std::vector<TAppelMacro>& Macros,
                                              bool Enregistrer, const std::string& Cible) {
  // The same mutex as the conversions, although the profile differs: within this process a macro
  // run and a conversion follow one another.
  std::lock_guard<std::mutex> verrou(VerrouLibreOffice());
  if (!fs::exists(Source)) return false;
  const std::string document = fs::path(Source).filename().string();
  // Holds both files exchanged with the driver, so it must live until the result has been read
  // below.
  const TDossierTravail travail("pilote");
  if (travail.Chemin().empty()) return false;
  const fs::path dossier = travail.Chemin();
  const fs::path parametres = dossier / "parametres.txt";
  const fs::path resultat = dossier / "resultat.txt";
  // The parameters file is named inside a Basic string: a double quote in its path would end it.
  if (parametres.string().find('"') != std::string::npos)
    throw EKELException("Bureautique", "Dossier temporaire inutilisable par la suite bureautique : \"" + dossier.string() + "\" !");
  // One value a line: a value holding a line break cannot be handed over.
  std::string texte;
  // Adds one line to the parameters. An empty value still takes a line of its own, because the
  // driver finds values by position: a line dropped or added would shift those after it.
  const auto valeur = [&](const std::string& v) {
    if (v.find_first_of("\r\n") != std::string::npos)
      throw EKELException("Bureautique", "Macro du document \"" + document + "\" incorrecte : saut de ligne dans \"" + v + "\" !");
    texte += v + "\n";
  };
  // The order is the one Executer reads: p(0) to p(4) are the result file, the workbook, the save
  // flag, the PDF and the number of macros. Macros start at p(5): one named Maj with arguments a
  // and b fills p(5) to p(8) with Maj, 2, a and b, and the next macro begins at p(9).
  valeur(resultat.string());
  // Made absolute because the driver turns the path into a URL inside another process.
  valeur(fs::absolute(Source).string());
  valeur(Enregistrer ? "1" : "0");
  // An empty target is passed on as an empty line, which the driver reads as "no PDF", and so must
  // not be turned into an absolute path.
  valeur(Cible.empty() ? std::string() : fs::absolute(Cible).string());
  valeur(std::to_string(Macros.size()));
  for (const TAppelMacro& m : Macros) {
    valeur(m.Nom);
    valeur(std::to_string(m.Arguments.size()));
    for (const std::string& a : m.Arguments) valeur(a);
  }
  EcrireFichier(parametres, texte);
  int32_t code = 0;
  {
    const std::string profil = fs::path(KELChemin::GetCheminTempUtilisateur()) / "libreoffice-pilote";
    // Taken before ProfilPilote is called in the argument list below: it rewrites the driver's
    // files, which a run of the suite started by another process could be loading at that moment.
    const TVerrouProfil verrouProfil(profil);
    const std::vector<std::string> arguments = {FProgramme, "--headless", "--norestore", "--nolockcheck",
                                                "-env:UserInstallation=file://" + ProfilPilote(FProgramme),
                                                "macro:///KelPilote.Pilote.Executer(\"" + parametres.string() + "\")"};
    // The exit code is used only in the log message. The driver catches its own errors and then
    // ends normally, so the outcome is read from the result file.
    code = KELExecuter::ExecDOS(arguments, false);
  }
  // When the driver did not run or could not write, there is no file to read: the text is empty,
  // lignes stays empty, and the run is reported as a failure below.
  std::ifstream flux(resultat, std::ios::binary);
  const std::string compte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  std::vector<std::string> lignes;
  std::stringstream lecture(compte);
  for (std::string l; std::getline(lecture, l);) lignes.push_back(l);
  // A macro's failure is thrown as an exception naming the macro, whereas other failures of the
  // run are logged and give false. When saving was asked for, the driver goes through its save
  // step even after a macro failed, so the workbook may already hold the changes made up to that
  // point.
  if (!lignes.empty() && lignes[0] == "MACRO") {
    const std::string nom = lignes.size() > 1 ? lignes[1] : std::string();
    std::string message;
    // The suite's message can span several lines; from the third line on they are trimmed and
    // joined with spaces into one sentence.
    for (size_t i = 2; i < lignes.size(); ++i) message += (i > 2 ? " " : "") + Trim(lignes[i]);
    // This text must stay identical to the one Executer writes when BibliothequeMacro finds
    // nothing; otherwise a missing macro would be reported as one that failed while running.
    if (message == "introuvable dans le document")
      throw EKELException("Bureautique", "Macro \"" + nom + "\" introuvable dans le document \"" + document + "\" !");
    throw EKELException("Bureautique", "La macro \"" + nom + "\" du document \"" + document + "\" a échoué : " + message);
  }
  // After "ERREUR" come the step that failed and the suite's message. Each is added to the log
  // only if present, since the result may be empty or cut short.
  if (lignes.empty() || lignes[0] != "OK") {
    KELLog::Signaler("Traitement du classeur \"" + Source + "\" par la suite bureautique impossible (code " + std::to_string(code) +
                     (lignes.size() > 1 ? ", " + lignes[1] : std::string()) + (lignes.size() > 2 ? " : " + lignes[2] : std::string()) + ")");
    return false;
  }
  // "OK" from the driver is completed by a check that the requested PDF is there; without a
  // target, "OK" is enough.
  return Cible.empty() || fs::exists(Cible);
}

// Converts the file to a PDF in a temporary folder, with workbooks recalculated, and draws its
// first page. A failure is thrown, so a returned image is never null.
QImage TBureautiqueLibreOffice::PremierePage(const std::string& Fichier) {
  std::string modele = (fs::path(KELChemin::GetCheminTempUtilisateur()) / "apercuXXXXXX").string();
  if (!::mkdtemp(modele.data())) throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  const fs::path pdf = fs::path(modele) / (fs::path(Fichier).stem().string() + ".pdf");
  if (!ConvertirEnPdf(Fichier, pdf.string(), true))
    throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  // load gives a null pointer for a file it cannot read; image then stays null and is caught by
  // the single test at the end, like a PDF without pages or a page that could not be drawn.
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QString::fromStdString(pdf.string()));
  QImage image;
  if (doc && doc->numPages() > 0) {
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    // Drawn at 96 dots per inch: an A4 page, 595 by 842 points, comes out at about 794 by 1123
    // pixels.
    if (std::unique_ptr<Poppler::Page> page = doc->page(0)) image = page->renderToImage(96, 96);
  }
  std::error_code ec;
  // The image holds its own pixels, so the PDF can go before it is returned. The error code keeps
  // a failed removal from throwing away a good picture.
  fs::remove_all(modele, ec);
  if (image.isNull()) throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  return image;
}

QImage TBureautiqueLibreOffice::ImageDocument(const std::string& Fichier) { return PremierePage(Fichier); }

QImage TBureautiqueLibreOffice::ImageFeuille(const std::string& Fichier, bool PlageUtilisee) {
  (void)PlageUtilisee;
  return PremierePage(Fichier);
}

// Returned in points, in the order left, right, top, bottom.
std::array<double, 4> TBureautiqueLibreOffice::MargesPoints(const std::string& Fichier) {
  TEncryptedZipFile zip;
  zip.Open(Fichier, zmRead);
  // The main text of a ".docx" is this entry of the zip; an archive without it is refused.
  const int i = zip.IndexOf("word/document.xml");
  if (i < 0) throw EKELException("Bureautique", "Marges illisibles dans \"" + Fichier + "\" !");
  const std::vector<uint8_t> octets = zip.Read(i);
  const std::string xml(octets.begin(), octets.end());
  // The first margins element in the text is the one used. A document with several sections has
  // one for each, and the later ones are not looked at.
  const size_t debut = xml.find("<w:pgMar");
  if (debut == std::string::npos) throw EKELException("Bureautique", "Marges illisibles dans \"" + Fichier + "\" !");
  // Cut at the end of the tag, so an attribute missing here is not picked up from a later element.
  // It counts as 0, while "1440" gives 1440 / 20 = 72 points, one inch.
  const std::string element = xml.substr(debut, xml.find('>', debut) - debut);
  // Twentieths of a point.
  return {AttributTwips(element, "left") / 20.0, AttributTwips(element, "right") / 20.0,
          AttributTwips(element, "top") / 20.0, AttributTwips(element, "bottom") / 20.0};
}

// Looks for the suite once and hands its full path to the object, so later starts use that path
// and do not search PATH again.
bool InstallerBureautiqueLibreOffice() {
  const std::string programme = TBureautiqueLibreOffice::ProgrammeInstalle();
  if (programme.empty()) {
    DefinirBureautique(nullptr);
    return false;
  }
  DefinirBureautique(std::make_shared<TBureautiqueLibreOffice>(programme));
  return true;
}

}  // namespace kel
