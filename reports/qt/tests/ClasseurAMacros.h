// A workbook in the office suite's own format whose Basic module holds two macros: Calcul writes its arguments
// into B1 of its first sheet ("absent" when the second one is missing), Echec writes past the end of an
// array. Its first sheet reads "Exercice" in A1.
#pragma once

#include <cstdio>
#include <string>

#include "reports/tests/CommandesTest.h"

namespace kel::test {

// Writes the workbook as Fichier with Debian's own Python (the fixture packages are installed for it); what
// the script printed, empty when it went well.
inline std::string EcrireClasseurAMacros(const std::string& Fichier) {
  const std::string script = Fichier + ".py";
  {
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return "écriture impossible de " + script;
    const std::string texte = R"py(import sys, zipfile
module = """Sub Calcul(Optional Libelle, Optional Annee)
  Dim f As Object
  f = ThisComponent.Sheets(0)
  If IsMissing(Annee) Then
    f.getCellByPosition(1, 0).setString("absent")
  Else
    f.getCellByPosition(1, 0).setString("[" &amp; Libelle &amp; "|" &amp; Annee &amp; "]")
  End If
End Sub
Sub Echec()
  Dim t(1) As Integer
  t(5) = 0
End Sub
"""
entete = '<?xml version="1.0" encoding="UTF-8"?>'
lib = 'xmlns:library="http://openoffice.org/2000/library"'
parties = [
  ('content.xml', entete + '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
   'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
   'office:version="1.2"><office:body><office:spreadsheet><table:table table:name="Feuille1"><table:table-row>'
   '<table:table-cell office:value-type="string"><text:p>Exercice</text:p></table:table-cell><table:table-cell/>'
   '</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>'),
  ('META-INF/manifest.xml', entete + '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
   'manifest:version="1.2">' + ''.join('<manifest:file-entry manifest:full-path="%s" manifest:media-type="%s"/>' % e for e in [
     ('/', 'application/vnd.oasis.opendocument.spreadsheet'), ('content.xml', 'text/xml'), ('Basic/script-lc.xml', 'text/xml'),
     ('Basic/Standard/script-lb.xml', 'text/xml'), ('Basic/Standard/Module1.xml', 'text/xml')]) + '</manifest:manifest>'),
  ('Basic/script-lc.xml', entete + '<library:libraries ' + lib + ' xmlns:xlink="http://www.w3.org/1999/xlink">'
   '<library:library library:name="Standard" library:link="false"/></library:libraries>'),
  ('Basic/Standard/script-lb.xml', entete + '<library:library ' + lib + ' library:name="Standard" library:readonly="false" '
   'library:passwordprotected="false"><library:element library:name="Module1"/></library:library>'),
  ('Basic/Standard/Module1.xml', entete + '<script:module xmlns:script="http://openoffice.org/2000/script" '
   'script:name="Module1" script:language="StarBasic">' + module + '</script:module>'),
]
z = zipfile.ZipFile(sys.argv[1], 'w')
z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
for nom, texte in parties:
  z.writestr(nom, texte, zipfile.ZIP_DEFLATED)
z.close()
)py";
    std::fwrite(texte.data(), 1, texte.size(), f);
    std::fclose(f);
  }
  const std::string sortie = SortieCommande("/usr/bin/python3 '" + script + "' '" + Fichier + "' 2>&1");
  std::remove(script.c_str());
  return sortie;
}

}  // namespace kel::test
