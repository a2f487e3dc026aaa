// The partners of the tax-credit detail statements (see RecupAssociesIS.h).
#include "yearend/corporatetax/tax/RecupAssociesIS.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {

namespace {

// How one statement is rebuilt: Etat is the base of its file name, AnneeEditeur tells whether the
// editor's year may replace the forms year, and Zeros is the number of share columns that follow
// the identifier.
struct TEtatDetail {
  TEtatAssocie Code;
  const char* Classe;  // "" for 2069-D, which has no command of its own
  const char* Etat;
  bool AnneeEditeur;
  int Zeros;
};

// Keep one row per code, as the first match wins. Zeros must equal the number of amount columns of
// the statement, or the lines written would not fit its layout. A new statement with a command
// also needs its registration at the end of the file.
const TEtatDetail kEtats[] = {
    {TEtatAssocie::ea2069A, "TRecup2069A", "2069A4_DET2-1", false, 4},
    {TEtatAssocie::ea2069FA, "TRecup2069FA", "2069FA2_DET2-1", false, 2},
    {TEtatAssocie::ea2069M, "TRecup2069M", "2069M2_DET1-1", false, 2},
    {TEtatAssocie::ea2079A, "TRecup2079A", "2079A3_DET2-1", false, 2},
    {TEtatAssocie::ea2079CICE, "TRecup2079CICE", "2079CICE2_DET1-1", false, 3},
    {TEtatAssocie::ea2079FCE, "TRecup2079FCE", "2079FCE2_DET2-1", false, 2},
    {TEtatAssocie::ea2079CIOP, "TRecup2079CIOP", "2079CIOPP3_DET2-1", true, 2},
    {TEtatAssocie::ea2079ART, "TRecup2079ART", "2079ART2_DET2-1", true, 2},
    {TEtatAssocie::ea2069D, "", "2069D2_DET1-1", true, 2},
};

// Gives a null pointer for a code without a row, such as eaNull; callers must test it.
const TEtatDetail* Etat(TEtatAssocie Code) {
  for (const TEtatDetail& e : kEtats)
    if (e.Code == Code) return &e;
  return nullptr;
}

// The semicolon separates the columns of a detail file, so one left inside a value would shift the
// columns after it: "A;B" becomes "A B".
std::string SansPointVirgule(std::string T) {
  for (char& c : T)
    if (c == ';') c = ' ';
  return T;
}

// Adds a separator unless the folder already ends with one of either kind; an empty folder gives
// the bare name.
std::string Joindre(const std::string& Repertoire, const std::string& Nom) {
  return Repertoire.empty() || Repertoire.back() == '/' || Repertoire.back() == '\\' ? Repertoire + Nom : Repertoire + "/" + Nom;
}

std::string NomAssocie(const TAssocieIS& A) { return A.Morale ? A.RaisonSociale : A.RaisonSociale + " " + A.Prenom; }

// Each class sets its form, then runs the common recovery.
template <TEtatAssocie Code> class TRecupEtat : public TRecupAssocie {
public:
  // The form is selected when the command is created, not when it runs. Executer then reads the
  // shared code, so a later change to that code also changes what the command rebuilds.
  TRecupEtat() { CodeEtatRecupIS() = Code; }
};

}  // namespace

// One value for the whole process, created on first use and returned by reference so that callers
// can assign it.
TEtatAssocie& CodeEtatRecupIS() {
  static TEtatAssocie code = TEtatAssocie::eaNull;
  return code;
}

// Each value is cleaned before being joined, so a line has six columns plus the zeros of its
// statement. For 2069-FA, with Zeros at 2, it ends with ";0;0"; a code without a row gets no zero
// column.
std::string LigneAssocieIS(const TAssocieIS& A, TEtatAssocie Code) {
  const TEtatDetail* e = Etat(Code);
  // The two trims remove the blanks left by missing parts: no number, "rue Haute" and no
  // complement give "rue Haute".
  const std::string adresse = Trim(Trim(A.NumeroVoie + " " + A.NatureVoie) + " " + A.Complement);
  // The SIREN is the first nine characters of the SIRET: "12345678900011" gives "12345678 9"
  // without the blank, and a shorter identifier is kept whole.
  const std::string siret = Code == TEtatAssocie::ea2079A ? A.Siret : A.Siret.substr(0, std::min<size_t>(9, A.Siret.size()));
  std::string ligne = SansPointVirgule(A.Titre);
  for (const std::string& v : {NomAssocie(A), adresse, A.CodePostal, A.Bureau, siret}) ligne += ";" + SansPointVirgule(v);
  for (int i = 0; e != nullptr && i < e->Zeros; ++i) ligne += ";0";
  return ligne;
}

// Builds the whole statement in memory and writes it once at the end, so an error while reading
// the template or the partners leaves the existing copy as it was.
void RecupererAssociesIS(TEtatAssocie Code, const std::string& AnneeEditeur, const std::function<void(const std::string&)>& Avancer) {
  const TEtatDetail* e = Etat(Code);
  if (e == nullptr) return;
  // A blank editor's year falls back to the forms year. With "2022", 2079-ART uses the 2022
  // template and the copy 2079ART2_DET2-1_2022.det, while 2069-A ignores that year.
  const std::string annee = e->AnneeEditeur && !Trim(AnneeEditeur).empty() ? Trim(AnneeEditeur) : MillesimeCerfaIS();
  const std::string modele = KELFichier::TrouverSansCasse(Joindre(Joindre(ParametrageCommun().RepEtat, annee), std::string(e->Etat) + ".det"));
  if (!KELFichier::Existe(modele)) throw EGestion("Le fichier " + modele + " n'existe pas !");
  TFichierDetail m = LireFichierDetail(modele);
  // The template supplies the header and the encoding of a first copy; an empty template gives an
  // empty first line.
  std::string entete = m.Lignes.empty() ? std::string() : m.Lignes.front();
  const std::string copie = KELFichier::TrouverSansCasse(Joindre(RepDossierCompta(), std::string(e->Etat) + "_" + annee + ".det"));
  TFichierDetail f;
  f.Encodage = m.Encodage;
  if (KELFichier::Existe(copie)) {
    TFichierDetail ancien = LireFichierDetail(copie);
    f.Encodage = ancien.Encodage;
    // Nothing but the first line of an existing copy is kept: shares typed on its partner lines
    // are replaced by zeros.
    if (!ancien.Lignes.empty()) entete = ancien.Lignes.front();
  }
  f.Lignes.push_back(entete);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT ASS_MORALE, ASS_TITRE, ASS_RS, ASS_PRENOM, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR, ASS_SIRET FROM ASSOCIE", false);
  q->Open();
  // A null column reads as empty text, so a partner with missing details still gets a line with
  // all its columns.
  const auto texte = [&q](const char* C) { return q->FieldByName(C).IsNull() ? std::string() : Trim(q->FieldByName(C).AsString()); };
  for (q->First(); !q->Eof(); q->Next()) {
    TAssocieIS a;
    // A partner whose kind is null is treated as an individual, so the first name joins the name.
    a.Morale = !q->FieldByName("ASS_MORALE").IsNull() && q->FieldByName("ASS_MORALE").AsBoolean();
    a.Titre = texte("ASS_TITRE");
    a.RaisonSociale = texte("ASS_RS");
    a.Prenom = texte("ASS_PRENOM");
    a.NumeroVoie = texte("ASS_NUMV");
    if (a.NumeroVoie == "0") a.NumeroVoie.clear();  // the column's default: no street number
    a.NatureVoie = texte("ASS_NATV");
    a.Complement = texte("ASS_CPLT");
    a.CodePostal = texte("ASS_CP");
    a.Bureau = texte("ASS_BUR");
    a.Siret = texte("ASS_SIRET");
    if (Avancer) Avancer("Gestion associé \"" + NomAssocie(a) + "\"...");
    f.Lignes.push_back(LigneAssocieIS(a, Code));
  }
  EcrireFichierDetail(copie, f);
}

// The year is the part of Param before the semicolon: "2023;31/12/2023" gives "2023". Without a
// semicolon the whole text is taken. The form comes from CodeEtatRecupIS, set by the command's
// constructor.
void TRecupAssocie::Executer() {
  const std::string annee = Param.substr(0, Param.find(';'));
  TAttente attente;
  attente.SetTitre("Patientez...");
  // The callback holds references to local variables, so its work has to end before this method
  // returns.
  attente.SurTraitement = [&](TAttente* Sender) {
    RecupererAssociesIS(CodeEtatRecupIS(), annee, [Sender](const std::string& T) {
      if (Sender != nullptr) Sender->SetTexte(T);
    });
  };
  attente.Executer();
}

// The names must stay equal to those in kEtats, since commands are created by name. 2069-D has no
// entry here because it has no command of its own.
void EnregistrerRecuperationsAssociesIS() {
  const auto enregistrer = [](const char* Nom, TExecuter::TFabrique F) {
    // Names already known are skipped, so calling the registration again changes nothing.
    if (!TExecuter::EstEnregistree(Nom)) TExecuter::Enregistrer(Nom, std::move(F));
  };
  enregistrer("TRecup2069A", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2069A>()); });
  enregistrer("TRecup2069FA", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2069FA>()); });
  enregistrer("TRecup2069M", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2069M>()); });
  enregistrer("TRecup2079A", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2079A>()); });
  enregistrer("TRecup2079CICE", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2079CICE>()); });
  enregistrer("TRecup2079FCE", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2079FCE>()); });
  enregistrer("TRecup2079CIOP", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2079CIOP>()); });
  enregistrer("TRecup2079ART", [] { return std::unique_ptr<TExecuter>(new TRecupEtat<TEtatAssocie::ea2079ART>()); });
}

}  // namespace kel
