// The Fillon 2012 offer (see EtapeFillon2011.h).
#include "data/migration/EtapeFillon2011.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace textesfillon2011 {
// The header declares these constants extern. Without that declaration, a const at namespace scope
// would be private to this source and a dialog elsewhere could not link to it.
const char* const Titre = "Réduction Fillon annualisée 2012";
const char* const Module = "Ce module recalcule les bulletins selon les nouvelles modalités de la réduction Fillon 2012";
const char* const Decret =
    "décret 2011 - 2086 du 30 déc. 2011, application de la loi de financement de sécurité sociale 2012";
// Each element is one line, the empty ones being blank lines. Executer adds the line breaks.
// Unlike the plain literals around it, this vector is built at start-up, so the initialiser of
// another global must not read it.
const std::vector<std::string> Avertissement = {
    "", "Avertissement !", "", "Ce module ne vous sera proposé qu'une seule fois par dossier.",
    "Si vous choisissez de ne pas recalculer les bulletins automatiquement vous devrez relancer la procédure de ",
    "calcul manuellement pour les bulletins concernés."};
const char* const Salaries = "Les salariés suivants ont une date de début et/ou de fin d'activité depuis le 1er janvier "
                             "2012 (décembre 2011 en décalage de paie).";
const char* const Verifier = "Veuillez vérifier la réduction fillon. Assurez-vous d'avoir renseigné pour les salariés "
                             "ci-dessous, dans l'onglet \"Exonérations\" :";
const char* const Remuneration = "- la rémunération qui aurait été versée si le contrat n'avait pas été suspendu";
const char* const Heures = "- le nombre d'heures repris pour le calcul du SMIC retenu";
const char* const Edition = "&Edition";
const char* const Recalculer = "Recalculer les bulletins";
const char* const Annuler = "&Annuler";
const char* const AucunSalarie = "Aucun salarié n'a de date de début et/ou de fin d'activité depuis le 1er janvier 2012.";
const char* const TitreEdition = "Salariés ayant une date de début et/ou de fin d'activité.";
}  // namespace textesfillon2011

namespace {

// The alias under which Connecter registers the base. The queries of Salaries and
// RecalculerBulletins find the connection by this name, so both sides must use the same one.
const char* const AliasFillon = "DB_MAJ_D_PAIE";

// Holds the installed dialog, empty until DefinirDialogueMajFillon2011 is called. The local static
// is built on first use, so the moment of installation does not matter.
TDialogueMajFillon2011& Dialogue() {
  static TDialogueMajFillon2011 dialogue;
  return dialogue;
}

std::string TexteFillon(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string DateFillon(TDateTime Valeur) { return KELValSQLJet::Instance().LaDate(Valeur); }

// The first N code points of a UTF-8 text.
std::string DebutFillon(const std::string& Texte, size_t N) {
  // The lead byte gives the length of each character, so a cut never falls inside one: with N = 3,
  // "Zoé" counts 1 + 1 + 2 = 4 bytes. The final min keeps a text that ends in the middle of a
  // character from being overrun.
  size_t i = 0, n = 0;
  while (i < Texte.size() && n < N) {
    const auto o = static_cast<unsigned char>(Texte[i]);
    i += o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
    ++n;
  }
  return Texte.substr(0, std::min(i, Texte.size()));
}

}  // namespace

void DefinirDialogueMajFillon2011(TDialogueMajFillon2011 Valeur) { Dialogue() = std::move(Valeur); }
bool DialogueMajFillon2011Installe() { return static_cast<bool>(Dialogue()); }

TLogiqueMajFillon2011::TLogiqueMajFillon2011(const std::string& CheminBase) : FCheminBase(CheminBase) {}
// Closes the connection when an exception leaves Executer before its own call of Fermer.
TLogiqueMajFillon2011::~TLogiqueMajFillon2011() { Fermer(); }

bool TLogiqueMajFillon2011::AProposer() const { return MillesimeFichierPaie(FCheminBase) > 2011; }

void TLogiqueMajFillon2011::Connecter() {
  // A second call starts again from a closed connection, so that the alias is not held twice.
  Fermer();
  FBase = std::make_unique<TKELDataBase>();
  FBase->SetName(AliasFillon);
  FBase->SetDatabaseName(AliasFillon);
  std::string cabinet, dossier;
  ExtraireCabinetDossier(FCheminBase, cabinet, dossier);
  if (!InitBDDDossier(cabinet, dossier, FBase.get(), FCheminBase, false))
    throw EGestion(Format("Erreur de connexion à la base %s !", FCheminBase));
}

void TLogiqueMajFillon2011::Fermer() {
  // Can be called repeatedly: without a connection it does nothing. The base is closed before the
  // object is destroyed.
  if (FBase) FBase->Close();
  FBase.reset();
}

std::string TLogiqueMajFillon2011::Encadre1() const { return RaisonSocialeCabinet(); }

std::string TLogiqueMajFillon2011::Encadre2() const {
  // Firm and dossier codes come from the path alone, so the frame can be filled before the base is
  // connected.
  std::string cabinet, dossier;
  ExtraireCabinetDossier(FCheminBase, cabinet, dossier);
  return DebutFillon(dossier, 30) + " - " + NomDossierCode(cabinet, dossier);
}

std::vector<std::string> TLogiqueMajFillon2011::Salaries() {
  // The connection is made on first need, so a caller can ask for the list without calling
  // Connecter.
  if (!FBase) Connecter();
  // The default period, for pay in the month worked. It is moved back one month when
  // PAR_PAIE_DECAL is set, and a missing parameter row keeps it as it is.
  TDateTime debut = EncodeDate(2012, 1, 1), fin = EncodeDate(2012, 2, 29);
  {
    auto p = KELBdd::CreerRequete(AliasFillon, "SELECT PAR_PAIE_DECAL FROM " + NomTableParametre(AliasFillon));
    if (!p->Eof() && p->FieldByName("PAR_PAIE_DECAL").AsBoolean()) {
      debut = EncodeDate(2011, 12, 1);
      fin = EncodeDate(2012, 1, 31);
    }
  }
  auto dans = [&](const char* Colonne) {
    // The upper bound is the day after fin, excluded, so a date carrying a time on the last day
    // still counts: 29/02/2012 18:00 is below 01/03/2012.
    return Format("(%s >= %s AND %s < %s)", Colonne, DateFillon(debut), Colonne, DateFillon(fin + 1));
  };
  std::string cabinet, dossier;
  ExtraireCabinetDossier(FCheminBase, cabinet, dossier);
  std::vector<std::string> lignes;
  // One line per activity, not per employee: someone with two activities in the period appears
  // twice. The join leaves out an activity whose SAL_CODE has no SALARIE row.
  for (auto q = KELBdd::CreerRequete(AliasFillon, "SELECT A.ETA_CODE, A.SAL_CODE, S.SAL_PRE, S.SAL_NOM_MAR, A.ACT_DATE_ENT, "
                                                  "A.ACT_DATE_SOR FROM ACTIVITE A, SALARIE S WHERE A.SAL_CODE = S.SAL_CODE AND (" +
                                                      dans("A.ACT_DATE_ENT") + " OR " + dans("A.ACT_DATE_SOR") +
                                                      ") ORDER BY A.ETA_CODE, A.SAL_CODE, A.ACT_DATE_ENT");
       !q->Eof(); q->Next()) {
    std::string eta = q->FieldByName("ETA_CODE").AsString();
    // "#DOS" in ETA_CODE is shown as the dossier code taken from the path.
    if (eta == "#DOS") eta = dossier;
    const std::string nom = Trim(q->FieldByName("SAL_PRE").AsString()) + " " + Trim(q->FieldByName("SAL_NOM_MAR").AsString());
    const TDateTime entree = q->FieldByName("ACT_DATE_ENT").IsNull() ? 0 : q->FieldByName("ACT_DATE_ENT").AsDateTime();
    // A null leaving date becomes 0, which the floor test below recognises, and the line then ends
    // without " au ...".
    const TDateTime sortie = q->FieldByName("ACT_DATE_SOR").IsNull() ? 0 : q->FieldByName("ACT_DATE_SOR").AsDateTime();
    std::string ligne = eta + " / " + q->FieldByName("SAL_CODE").AsString() + " " + DebutFillon(nom, 50) + " Activité du " +
                        FormatDateTime("dd/mm/yyyy", entree);
    if (std::floor(sortie) != 0) ligne += " au " + FormatDateTime("dd/mm/yyyy", sortie);
    lignes.push_back(ligne);
  }
  // The list is never empty, so the dialog and the report need no special case. A caller must not
  // take its size for a number of employees.
  if (lignes.empty()) lignes.push_back(textesfillon2011::AucunSalarie);
  return lignes;
}

void TLogiqueMajFillon2011::RecalculerBulletins() {
  if (!FBase) Connecter();
  // All rows are read before the first UPDATE, so the table is not changed under an open query.
  std::vector<std::pair<std::string, std::string>> etablissements;
  for (auto q = KELBdd::CreerRequete(AliasFillon, "SELECT ETA_CODE, ETA_AVANC FROM ETABLISSEMENT"); !q->Eof(); q->Next())
    etablissements.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("ETA_AVANC").AsString());
  for (const auto& [eta, avancement] : etablissements)
    KELBdd::ExecuterSQL(AliasFillon, "UPDATE ETABLISSEMENT SET ETA_AVANC = " +
                                         TexteFillon("XX" + (avancement.size() > 2 ? avancement.substr(2, 10) : std::string())) +
                                         " WHERE ETA_CODE = " + TexteFillon(eta));
}

std::vector<std::string> TLogiqueMajFillon2011::LignesEdition(const std::vector<std::string>& Liste) {
  std::vector<std::string> lignes = {textesfillon2011::Salaries, textesfillon2011::Verifier, ""};
  lignes.insert(lignes.end(), Liste.begin(), Liste.end());
  return lignes;
}

void TMajFillon2011::Executer() {
  TLogiqueMajFillon2011 logique(Param);
  // The test reads only the file name, so a base of 2011 or earlier is left without being opened.
  if (!logique.AProposer()) return;
  // Both conditions are needed: an installed dialog with no operator present would wait for an
  // answer nobody gives.
  if (Dialogue() && KELModal::OperateurPresent()) {
    Dialogue()(logique);
    return;
  }
  // No one to answer: "&Annuler", and the offer written where the run is reported.
  std::string texte;
  for (const std::string& l : textesfillon2011::Avertissement) texte += l + "\r\n";
  for (const std::string& l : TLogiqueMajFillon2011::LignesEdition(logique.Salaries())) texte += l + "\r\n";
  // The base is released before the message is shown, so it is not held open while the box waits.
  logique.Fermer();
  KelMessageDlg::Afficher(texte, mtWarning, mbOKSeul);
}

}  // namespace kel
